/*
 * Runs the stage clock and the timed releases as two separate flows. Update handles the death
 * timer, moon, fireworks and start-of-play mark, while LevelTimer, BossDue and the hazard releases
 * are left to a subclass to call. LevelTimer feeds `time` until it reaches stageDuration, then
 * NextStage moves on and picks storm or boss. Start has to come before InIt, which reads the
 * duration that the difficulty set. The hazard and flower releases are coroutines, each guarded by
 * a flag it clears after its wait.
 */
#include "game/PlayMode.h"

#include <cmath>

#include "frontend/AudioController.h"
#include "frontend/BossFight.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/ObjectPooler.h"
#include "game/PoolReset.h"
#include "game/StormCaller.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "progression/Pilot.h"
#include "progression/PlayerStatistics.h"

void PlayMode::Start() {
    Component::Start();
    gameController = GameController::instance;
    audio = AudioController::instance;
    campaign = gameController && gameController->campaignMode;
    stageTimeIncrease = 5;
    fullMoon = fullMoonHeight;
    if (Pilot* pilot = gameController ? gameController->GetPilot() : nullptr) deathNuke = pilot->MaxHealth();
    StageTimer();
    if (audio) audio->PlayAudioWeather("Wind_0", true);
    // NextStage stops recording once this capacity is used up, so the vector never reallocates
    // after this line.
    stageStarts.reserve(64);
}

void PlayMode::StageTimer() {
    if (!gameController) return;
    switch (gameController->gameDifficulty) {
        case 0:
            stageDuration = 35;
            break;
        case 1:
            stageDuration = 45;
            break;
        case 2:
            stageDuration = 50;
            break;
        case 3:
            stageDuration = 60;
            deathTimerOn = true;
            break;
        default:
            break;  // the scene's value stands
    }
}

void PlayMode::InIt() {
    // The delay is credited up front, because LevelTimer waits it out without adding time. With a
    // delay of 3 and a duration of 45, the clock starts at 3 and 42 seconds remain after the wait,
    // 45 in total.
    time = time + timeDelay;
    bossIn = stageDuration;
    LoadObjectsIntoScene();
}

void PlayMode::Update() {
    Component::Update();
    if (!gameController) return;
    if (gameController->sceneComplete) {
        startTimer = false;
        if (gameController->levelComplete) {
            if (gameUi) gameUi->StagePanel(false);
            FireWorks();
        }
    } else {
        DeathTimer();
    }
    FullMoon();
    NoteStageStart();
}

void PlayMode::NoteStageStart() {
    // -1 marks play as not begun. The entry 0 belongs to stage 0, so later entries from NextStage
    // line up with their stage numbers.
    if (playStartedAt < 0 && gameController->playerReady) {
        playStartedAt = Time::TimeExact();
        stageStarts.push_back(0);
    }
}

void PlayMode::LevelTimer() {
    if (timeDelay >= 0) {
        timeDelay -= Time::DeltaTime();
        return;
    }
    startTimer = true;
    if (BossFight::inScene && BossFight::inScene->bossActive) return;
    if (time < stageDuration)
        time += Time::DeltaTime();
    else
        NextStage();
}

void PlayMode::NextStage() {
    time = 0;
    durationIncreased = false;
    stage = stage + 1;
    if (playStartedAt >= 0 && stageStarts.size() < stageStarts.capacity())
        stageStarts.push_back(Time::TimeExact() - playStartedAt);
    if (Pilot* pilot = gameController ? gameController->GetPilot() : nullptr)
        if (PlayerStatistics* stats = pilot->Statistics()) stats->NewStage();
    if (stage % 2 != 0) {
        bossInScene = false;
        // Integer division shortens the interval in steps: stages 3 and 5 give 9 seconds, stage 7
        // gives 8.
        if (stage >= 3 && gameController && gameController->gameDifficulty >= 1 && storms)
            storms->CallStorm(static_cast<float>(10 - stage / 3));
    } else {
        SpawnBoss();
        if (!durationIncreased) {
            durationIncreased = true;
            stageDuration = stageDuration + static_cast<float>(stageTimeIncrease);
            // Marks the boss stage as already used up: LevelTimer holds while the boss is active,
            // then goes straight to the next stage. From 45, stage 2 sets both values to 50, and
            // stage 3 then runs for 50 seconds.
            time = stageDuration;
        }
    }
}

void PlayMode::SpawnBoss() {
    if (!bossInScene) {
        if (BossFight::inScene) BossFight::inScene->SpawnBoss();
        if (gameController && !gameController->finalBoss && storms) storms->EndStorm();
    }
    bossInScene = true;
}

// Subtracts the frame's time itself, so it should be called once a frame. While bossInScene is set
// the countdown is held at the current stageDuration, and it runs once an odd stage clears the
// flag.
float PlayMode::BossDue() {
    if (bossInScene) {
        bossIn = stageDuration;
    } else {
        if (bossIn <= 0) bossIn = 0;
        bossIn -= Time::DeltaTime();
    }
    return bossIn;
}

void PlayMode::DeathTimer() {
    if (!deathTimerOn || !gameController->playerReady) return;
    if (deathTimer <= 0.25f) {
        if (gameUi) gameUi->DeathTimer(0);
        // Repeats every frame until the scene completes, as deathTimer is no longer reduced here.
        // The damage is the pilot's full health as read in Start.
        if (Pilot* pilot = gameController->GetPilot()) pilot->TakeDamage(deathNuke);
    } else {
        deathTimer -= Time::DeltaTime();
        if (gameUi) gameUi->DeathTimer(deathTimer);
    }
}

void PlayMode::FullMoon() {
    if (!moon) return;
    const Vector3 p = moon->transform.Position();
    moonPos = {p.x, p.y};
    GameSettings* settings = GameSettings::instance;
    // The settings are told of either state every frame; showMoonMessage limits the text to once
    // per full moon and is re-armed when the moon leaves this height.
    if (std::abs(moonPos.y - fullMoon) <= fullMoonTolerance) {
        if (settings) settings->FullMoonValues();
        moonFull = true;
        if (!showMoonMessage && !gameController->sceneComplete) {
            if (gameUi) gameUi->StartRoutine(gameUi->ShowMsg("Moon Full"));
            showMoonMessage = true;
        }
    } else {
        if (settings) settings->RevertFullMoon();
        showMoonMessage = false;
        moonFull = false;
    }
}

void PlayMode::FireWorks() {
    if (fireworkDelay > 0) {
        fireworkDelay -= Time::DeltaTime();
    } else if (fireworkCount >= 1) {
        Boom();
    } else {
        fireworkDelay = 0;
        fireworkCount = 0;
    }
}

void PlayMode::Boom() {
    fireworkDelay = Random::Range(0.4f, 1.0f);
    fireworkCount -= 1;
    if (audio) audio->PlayAudioSFX("Sparkle_Amped");
    for (int i = 0; i < 2 && !fireworkPrefab.empty(); ++i) {
        const Prefab& p = fireworkPrefab[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(fireworkPrefab.size())))];
        const Vector2 at = ScreenPosition();
        Instantiate(p, {at.x, at.y, 0}, 0);
    }
}

Vector2 PlayMode::ScreenPosition() const {
    Vector2 size{};
    if (gameController && gameController->camController) size = gameController->camController->cameraSize;
    // cameraSize is a half extent, so a size of 9 by 6 gives x from -6 to 6 and y from -4 to 4,
    // the inner two thirds of the view.
    return {Random::Range(-size.x / 1.5f, size.x / 1.5f), Random::Range(-size.y / 1.5f, size.y / 1.5f)};
}

// ---- Releases -------------------------------------------------------------------------------

void PlayMode::ReleaseMines() {
    // The flag doubles as a cooldown: calls made before the coroutine's wait ends do nothing, so a
    // caller may ask every frame. The other hazard releases work the same way.
    if (!releaseMines) StartRoutine(SpawnFloatingMines());
    releaseMines = true;
}

void PlayMode::ReleaseFlyingBomb() {
    if (!releaseFlyingBombs) StartRoutine(SpawnFlyingBomb());
    releaseFlyingBombs = true;
}

void PlayMode::ReleaseSnotMan() {
    if (!releaseSnotMan) StartRoutine(SpawnSnotMan());
    releaseSnotMan = true;
}

void PlayMode::ReleaseBirds() {
    if (!releaseBirds) StartRoutine(SpawnBirds());
    releaseBirds = true;
}

namespace {
// A pooled hazard starts a new life: its collider back on, its exploded state cleared.
void ResetHazard(GameObject* o) {
    if (!o) return;
    // FloatingMines::Disable switches the collider off and its ResetFromPool only clears
    // hasExploded, so without this a reused mine would touch nothing.
    if (auto* c = o->GetComponentInChildren<Collider>(true)) c->SetEnabled(true);
    if (auto* mine = o->GetComponent<PoolReset>()) mine->ResetFromPool();
}
}  // namespace

Routine PlayMode::SpawnFloatingMines() {
    ResetHazard(ObjectPooler::instance ? ObjectPooler::instance->SpawnFromPool("FloatingMines") : nullptr);
    co_await Wait(gameController ? gameController->repeatRate : 3.0f);
    releaseMines = false;
}

Routine PlayMode::SpawnFlyingBomb() {
    ResetHazard(ObjectPooler::instance ? ObjectPooler::instance->SpawnFromPool("FlyingBomb") : nullptr);
    co_await Wait((gameController ? gameController->repeatRate : 3.0f) * 4);
    releaseFlyingBombs = false;
}

Routine PlayMode::SpawnSnotMan() {
    GameObject* o = ObjectPooler::instance ? ObjectPooler::instance->SpawnFromPool("SnotMan") : nullptr;
    if (o)
        if (auto* snot = o->GetComponent<PoolReset>()) snot->ResetFromPool();
    co_await Wait(40);
    releaseSnotMan = false;
}

Routine PlayMode::SpawnBirds() {
    GameObject* o = ObjectPooler::instance ? ObjectPooler::instance->SpawnFromPool("Birds") : nullptr;
    if (o) {
        // Bird ignores contacts while its collider is off or its death bool is set, so both are
        // undone here.
        if (auto* c = o->GetComponentInChildren<Collider>(true)) c->SetEnabled(true);
        if (auto* anim = o->GetComponentInChildren<Animator>(true)) anim->SetBool("HasDied", false);
    }
    co_await Wait(12);
    releaseBirds = false;
}

void PlayMode::LoadObjectsIntoScene() {
    InvokeRepeating([this] { SpawnClouds(); }, 0, 9);
    InvokeRepeating([this] { SpawnFlowers(); }, 0, 1);
}

void PlayMode::SpawnClouds() {
    if (ObjectPooler::instance) ObjectPooler::instance->SpawnFromPool("Clouds");
}

void PlayMode::SpawnFlowers() {
    if (!flowerPopulated) StartRoutine(Flowers());
    flowerPopulated = true;
}

Routine PlayMode::Flowers() {
    // The integer range excludes its upper bound, so 1 to 4 flowers come 7 seconds apart. With 3,
    // they appear at 0, 7 and 14 seconds, the loop ends at 21, and a pause of 12 to 24 seconds
    // follows before a new batch may start.
    const float randNum = static_cast<float>(Random::Range(1, 5));
    int i = 0;
    while (randNum > static_cast<float>(i)) {
        if (ObjectPooler::instance) ObjectPooler::instance->SpawnFromPool("Flowers");
        co_await Wait(7);
        ++i;
    }
    co_await Wait(static_cast<float>(Random::Range(12, 25)));
    flowerPopulated = false;
}
