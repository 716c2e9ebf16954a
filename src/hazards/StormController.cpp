/*
 * Counts down between strikes while a storm is called, then shows the one strike object at a new
 * height.
 */
#include "hazards/StormController.h"

#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void StormController::Start() {
    Component::Start();
    gameController = GameController::instance;
    if (gameController) camController = gameController->camController;
    if (camController) screenHeight = camController->ScreenHeight();
}

void StormController::CallStorm(float sTimer) {
    if (callStorm) return;
    stormTimer = sTimer;
    callStorm = true;
    // The countdown starts full, so the first strike comes one whole interval after the call.
    timeBetweenStorms = sTimer;
    Log::Debug("Storm Called");
}

// Only stops the countdown; a strike already showing is left to finish.
void StormController::EndStorm() { callStorm = false; }

void StormController::Update() {
    Component::Update();
    if (!callStorm || !gameController || gameController->sceneComplete) return;
    if (timeBetweenStorms <= 0) {
        timeBetweenStorms = stormTimer;
        if (storm) {
            storm->SetActive(true);
            // A ScreenHeight of 8 gives heights from -6 to 6.
            const float h = screenHeight;
            storm->transform.SetPosition({0, Random::Range(-(h - h / 4), h - h / 4), 0});
        }
    } else {
        timeBetweenStorms -= Time::DeltaTime();
    }
}
