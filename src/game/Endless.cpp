/*
 * Runs the endless stages when the campaign is not chosen: Start moves the stage on by one, and
 * Update runs the clock once the player is ready, releasing mines only while a boss is active.
 */
#include "game/Endless.h"

#include "frontend/BossFight.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"

void Endless::Start() {
    PlayMode::Start();
    if (campaign) return;
    bossInScene = false;
    startTimer = true;
    releaseBirds = false;
    releaseMines = false;
    stage = stage + 1;
}

void Endless::Update() {
    PlayMode::Update();
    if (campaign || !gameController) return;
    const bool bossActive = BossFight::inScene && BossFight::inScene->bossActive;
    if (gameUi) gameUi->ShowStage(bossActive, stage);
    if (!gameController->playerReady) return;
    LevelTimer();
    if (bossActive) ReleaseMines();
}
