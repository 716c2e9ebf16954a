/*
 * Each request goes through the checks in Talk, which picks a list and starts Dialog, the
 * coroutine that raises the bubble, waits and lowers it. Update keeps asking for the opening line
 * until Dialog has run to its end and set openingSpeech, which unlocks the other kinds. Talk drops
 * requests while isSpeaking is set, and Dialog holds that flag through the quiet time too.
 */
#include "bosses/Speech.h"

#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

void Speech::Awake() {
    Component::Awake();
    boss = GetComponent<Bosses>();
}

void Speech::Start() {
    Component::Start();
    if (!boss) boss = GetComponent<Bosses>();
    if (GameController* game = GameController::instance) player = game->player;
}

void Speech::Update() {
    Component::Update();
    if (boss && boss->CanTalk() && !openingSpeech) Talk("Opening");
}

// A line cut off by the boss leaving play closes its bubble rather than leaving it up.
void Speech::OnDisable() {
    Component::OnDisable();
    if (isSpeaking) SetTalking(false);
    // Dialog clears this flag only at its end, so a line cut short would otherwise leave Talk
    // refusing later requests.
    isSpeaking = false;
}

void Speech::Talk(std::string_view list) {
    if (isSpeaking || mute || !boss || !boss->CanTalk()) return;
    if (list == "Opening") {
        if (!openingSpeech) StartRoutine(Dialog(&opening));
        return;
    }
    if (!openingSpeech || deathSpeech) return;
    const std::vector<std::string>* lines = nullptr;
    if (list == "Taunt") {
        lines = &taunts;
    } else if (list == "Hurt") {
        lines = &hurt;
    } else if (list == "Victory") {
        lines = &victory;
    } else if (list == "Death") {
        lines = &deathCry;
        // Set before the coroutine starts, so that a BossDown that follows lets the cry play on.
        deathSpeech = true;
    } else {
        Log::Write("No " + std::string(list) + " by that name");
        return;
    }
    StartRoutine(Dialog(lines));
}

void Speech::BossDown() {
    // This stops new lines only; Dialog doesn't check mute, so a death cry under way still
    // finishes.
    mute = true;
    if (deathSpeech) return;
    StopAllRoutines();
    if (isSpeaking) SetTalking(false);
    isSpeaking = false;
}

// With the default times isSpeaking lasts 2 + 4 + 10 = 16 seconds. The list is compared by address
// afterwards to tell which kind has ended.
Routine Speech::Dialog(const std::vector<std::string>* list) {
    isSpeaking = true;
    co_await Wait(2);
    SetTalking(true);
    // An empty list is a scene without lines: the bubble shows, silent, rather than failing.
    if (dialog && !list->empty())
        dialog->SetText((*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))]);
    co_await Wait(displayTime);
    SetTalking(false);
    co_await Wait(timeBetweenTalk);
    if (list == &opening)
        openingSpeech = true;
    else if (list == &deathCry)
        mute = true;
    isSpeaking = false;
}

void Speech::SetTalking(bool talking) {
    if (!speechBubble) return;
    if (auto* anim = speechBubble->GetComponent<Animator>()) anim->SetBool("Talk", talking);
}
