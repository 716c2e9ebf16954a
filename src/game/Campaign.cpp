/*
 * Drives the campaign's stages: each frame shows the stage, and once the player is ready advances
 * the clock, updates the boss countdown and calls the releases the stage allows. Thresholds add
 * up, so stage 5 outside a boss fight calls mines, birds and flying bombs together.
 */
#include "game/Campaign.h"

#include "frontend/BossFight.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "progression/Pilot.h"

void Campaign::Start() {
    PlayMode::Start();
    if (!campaign) return;
    InIt();
}

void Campaign::InIt() {
    PlayMode::InIt();
    releaseBirds = false;
    bossInScene = false;
    releaseMines = false;
    releaseFlyingBombs = false;
    releaseSnotMan = false;
    // A fresh run at stage 0 begins at 1; a stage already above 0 is kept.
    if (stage <= 0) stage += 1;
}

void Campaign::Update() {
    PlayMode::Update();
    if (!campaign || !gameController) return;
    const bool bossActive = BossFight::inScene && BossFight::inScene->bossActive;
    if (gameUi) gameUi->ShowStage(bossActive, stage);
    if (!gameController->playerReady) return;
    LevelTimer();
    const float due = BossDue();
    if (gameUi) {
        gameUi->MessageBoard(!bossInScene, due);
        gameUi->StagePanel(bossInScene);
    }
    if (stage >= 1) ReleaseMines();
    // The flag makes this a single unlock, and it is set even when there is no pilot to receive
    // it.
    if (stage >= 3 && !flock) {
        if (Pilot* pilot = gameController->GetPilot()) pilot->ActivateCallFlock();
        flock = true;
    }
    // Hazard birds come from behind from stage 3, outside boss fights: a second
    // direction to watch once the first boss is beaten, before the bombs of stage 5.
    if (stage >= 3 && !bossInScene) ReleaseBirds();
    if (stage >= 5) ReleaseFlyingBomb();
    if (stage >= 7) {
        if (!bossInScene) ReleaseSnotMan();
        if (!ghost) {
            if (Pilot* pilot = gameController->GetPilot()) pilot->ActivateGhost();
            ghost = true;
        }
    }
}
