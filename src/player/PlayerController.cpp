#include "player/PlayerController.h"

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void PlayerController::Awake() {
    Component::Awake();
    myRb = GetComponent<Rigidbody>();
    if (myRb) myRb->bodyType = RigidbodyType::Kinematic;
    playerStartPoint = {-2.66f, 0, 0};
    countdownBegun = false;
}

void PlayerController::Start() {
    Component::Start();
    transform().SetPosition(playerStartPoint);
}

void PlayerController::Update() {
    Component::Update();
    GameController* gc = GameController::instance;
    if (!gc || gc->gamePaused || gc->sceneComplete) return;
    if (countDown <= 0) {
        countDown = 0;
        gc->playerReady = true;
        return;
    }
    countDown -= Time::DeltaTime();
    if (!countdownBegun) {
        if (gameUi) gameUi->StartCountDown(countDown);
        countdownBegun = true;
    }
}
