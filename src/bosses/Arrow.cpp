/*
 * Copies its own object's height each frame and puts the marker at that height and a fixed x,
 * which Start takes as half of cameraSize.x.
 */
#include "bosses/Arrow.h"

#include "bosses/CorkScrew.h"
#include "game/CameraController.h"
#include "game/GameController.h"

void Arrow::Awake() {
    Component::Awake();
    rolf = GetComponent<CorkScrew>();
}

void Arrow::Start() {
    Component::Start();
    gameController = GameController::instance;
    if (gameController && gameController->camController)
        cameraWidth = gameController->camController->cameraSize.x * 0.5f;
}

void Arrow::Update() {
    Component::Update();
    rolfVertical = transform().Position().y;
    Place();
}

void Arrow::ShowArrow(bool show) {
    // Placed before it is switched on, so the marker does not flash up where it was last shown.
    Place();
    if (arrow && arrow->ActiveSelf() != show) arrow->SetActive(show);
}

void Arrow::Place() {
    if (arrow) arrow->transform.SetPosition({cameraWidth, rolfVertical, 0});
}
