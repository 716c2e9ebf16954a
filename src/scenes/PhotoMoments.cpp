/*
 * Decides which frames deserve a picture by counting frames in the scene, in live play and in each
 * boss's fight. Next tests home, stage, storm and boss in that order and returns at the first hit,
 * so a second moment due on the same frame has to wait for a later call. Take records the name it
 * returns, and Fresh then refuses it.
 */
#include "scenes/PhotoMoments.h"

#include <cctype>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "hazards/StormStrike.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace {
// At 60 frames a second: long enough for the page to settle, the run to get going and
// a boss to come in and start its attacks.
constexpr int kHomeFrames = 90;
// Four seconds at that rate; the boss count below is three.
constexpr int kStageFrames = 240;
constexpr int kBossFrames = 180;

const Bosses* FightingBoss() {
    const BossController* bosses = BossController::instance;
    if (!bosses || !bosses->bossActive) return nullptr;
    for (const Ref<Bosses>& b : bosses->bossList)
        if (b && b->gameObject->ActiveInHierarchy() && !b->IsDead()) return b.Get();
    return nullptr;
}
}  // namespace

// "Big  Bird!" becomes "big-bird": the second space finds a '-' already there and the '!' is
// dropped. A name with nothing usable becomes "moment".
std::string PhotoMoments::FileName(const std::string& moment) {
    std::string file;
    for (char c : moment) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (c == ' ' && !file.empty() && file.back() != '-')
            file += '-';
    }
    return file.empty() ? "moment" : file;
}

std::string PhotoMoments::Take(std::string name) {
    taken.insert(name);
    return name;
}

std::string PhotoMoments::Next() {
    Engine& engine = Engine::Current();
    if (engine.ActiveSceneName() != scene) {
        scene = engine.ActiveSceneName();
        // Boss counts are left alone, so a fight's frames add up across scenes.
        sceneFrames = playFrames = 0;
    }
    ++sceneFrames;
    if (scene == "StartPage" && sceneFrames == kHomeFrames && Fresh("home")) return Take("home");

    const GameController* game = GameController::instance;
    // Frames spent paused, finished or waiting for the player count towards no moment below.
    if (!game || !game->playerReady || game->sceneComplete || game->gamePaused) return {};
    ++playFrames;
    const PlayMode* flow = engine.FindObjectOfType<PlayMode>();
    if (playFrames >= kStageFrames && flow && flow->CurrentStage() == 1 && Fresh("stage"))
        return Take("stage");

    // An enabled box collider on the strike is what marks its flash.
    if (const auto* strike = engine.FindObjectOfType<StormStrike>())
        if (const auto* flash = strike->GetComponent<BoxCollider>();
            flash && flash->Enabled() && Fresh("storm"))
            return Take("storm");

    const Bosses* fighting = FightingBoss();
    if (!fighting) return {};
    const std::string& name = fighting->gameObject->Name();
    if (++bossFrames[name] >= kBossFrames && Fresh(name)) return Take(name);
    return {};
}
