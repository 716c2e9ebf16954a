/*
 * Brings bosses in one at a time and keeps the order of the fights. SpawnBoss picks the boss,
 * places and activates it and starts the panel, voice and music; Bosses::Death calls
 * RemoveFromList, which records the fight and moves on. bossActive gates both, so a repeated call
 * does nothing. A campaign erases the beaten boss from the front of bossList, while an endless run
 * keeps the list and steps bossCount through it.
 */
#include "bosses/BossController.h"

#include "bosses/Bosses.h"
#include "frontend/AudioController.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void BossController::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    inScene = this;
    bossCount = 0;
    // Room for every boss of a long run, so a fight's end does not reach the heap.
    bossesKilled.reserve(16);
    bossFightSeconds.reserve(16);
}

void BossController::Start() {
    Component::Start();
    gameController = GameController::instance;
    audio = AudioController::instance;
    CleanList();
    // With five bosses the last index is 4. Difficulty 0 drops the last entry, leaving four bosses
    // and index 3. An empty list gives -1 and marks none.
    bosses = static_cast<int>(bossList.size()) - 1;
    if (gameController && gameController->gameDifficulty == 0 && !bossList.empty()) {
        bossList.pop_back();
        bosses -= 1;
    }
    // Bosses::Start copies finalBoss into noLoot, so the mark must be set before the boss first
    // runs.
    if (bosses >= 0) bossList[static_cast<std::size_t>(bosses)]->finalBoss = true;
}

void BossController::CleanList() {
    std::erase_if(bossList, [](const Ref<Bosses>& b) {
        if (b) return false;
        Log::Write("BossController: a boss list entry has no Bosses component");
        return true;
    });
}

Bosses* BossController::CurrentBoss() const { return bossActive ? current.Get() : nullptr; }

void BossController::SpawnBoss() {
    if (bossActive) return;
    CleanList();
    const bool campaign = !gameController || gameController->campaignMode;
    if (bossList.empty()) {
        // Each boss stage then passes as a plain stage; say so once, not at every stage.
        if (!reportedEmpty) Log::Write("BossController: no boss to spawn");
        reportedEmpty = true;
        return;
    }
    // CleanList may have shortened the list, so the endless index is checked again before use.
    if (bossCount >= static_cast<int>(bossList.size())) bossCount = 0;
    Bosses* boss = bossList[campaign ? 0 : static_cast<std::size_t>(bossCount)].Get();
    // Round two of an endless run: the boss comes back as it first came.
    if (boss->entered) boss->ReturnToFight();
    SetBossPositions(boss->gameObject);
    if (gameUi) gameUi->StartRoutine(gameUi->BossAnnouncement(boss->gameObject->Name()));
    bossActive = true;
    current = boss;
    spawned = true;
    fightStartedAt = Time::TimeExact();
    if (audio) audio->PlayAudioAnnouncements("TargetEngaged");
    SetPanel(true);
    StartRoutine(MusicDelay());
}

void BossController::RemoveFromList() {
    if (!bossActive) return;
    bossActive = false;
    SetPanel(false);
    // A boss that has vanished has no name to record, so it adds a time only.
    if (current) bossesKilled.push_back(current->gameObject->Name());
    bossFightSeconds.push_back(Time::TimeExact() - fightStartedAt);
    current = nullptr;
    spawned = false;
    const bool campaign = !gameController || gameController->campaignMode;
    if (campaign) {
        if (!bossList.empty()) bossList.erase(bossList.begin());
        if (bossList.empty())
            ShowLevelComplete();
        else if (audio)
            audio->PlayAudioAnnouncements("TargetDestroyed");
    } else {
        // With three bosses the index runs 0, 1, 2 and back to 0.
        bossCount += 1;
        if (bossCount >= static_cast<int>(bossList.size())) bossCount = 0;
    }
}

void BossController::SetBossPositions(GameObject* cBoss) {
    cBoss->SetActive(true);
    const std::string& name = cBoss->Name();
    // Stays -1 for a name that is not listed, and that boss is left where the scene put it. The
    // names must match exactly.
    int entry = -1;
    if (name == "Cpt. Quill")
        entry = Random::Range(0, 2);
    else if (name == "Rolf")
        entry = 2;
    else if (name == "Miss Hazel")
        entry = 4;
    else if (name == "TRex")
        entry = 5;
    else if (name == "The Blimp")
        entry = 6;
    if (name == "Mindbender") {
        const float w =
            gameController && gameController->camController ? gameController->camController->cameraSize.x : 0;
        // cameraSize.x reaches from the centre to an edge, so a value of 9 gives x = 6, inside the
        // view on the right.
        cBoss->transform.SetPosition({w / 1.5f, 0, 0});
        return;
    }
    if (entry < 0) return;
    if (entry >= static_cast<int>(bossEntryPoint.size()) ||
        !bossEntryPoint[static_cast<std::size_t>(entry)]) {
        Log::Write("BossController: no entry point " + std::to_string(entry) + " for " + name);
        return;
    }
    cBoss->transform.SetPosition(bossEntryPoint[static_cast<std::size_t>(entry)]->transform.Position());
}

void BossController::Update() {
    Component::Update();
    // A boss removed from the scene mid-fight can never die: let the stage flow go on.
    if (bossActive && spawned && !current) {
        Log::Write("BossController: the boss in play is gone");
        RemoveFromList();
    }
    // Checked every frame, so music that MusicDelay starts after a kill within its two seconds is
    // stopped again.
    if (!bossActive || (gameController && gameController->sceneComplete)) StopMusic();
}

void BossController::ShowLevelComplete() {
    if (gameController) gameController->ShowLevelComplete();
}

void BossController::StopMusic() {
    if (audio) audio->Stop("LastStanding");
}

Routine BossController::MusicDelay() {
    co_await Wait(2);
    if (audio) audio->PlayAudioMusic("LastStanding", true);
}

void BossController::SetPanel(bool active) {
    if (!bossUi) return;
    if (auto* anim = bossUi->GetComponent<Animator>()) anim->SetBool("BossActive", active);
}
