#pragma once
#include "game/StormCaller.h"
#include "platform/core/Scene.h"

class CameraController;
class GameController;

// Storms: while a storm is called, its strike is shown again and again, every
// `stormTimer` seconds, at a random height across the middle of the screen.
class StormController : public StormCaller {
public:
    Ref<GameController> gameController;
    Ref<CameraController> camController;
    Ref<GameObject> storm;  // scene: the strike object (StormStrike)
    bool callStorm = false;
    float screenHeight = 0;
    float timeBetweenStorms = 0;
    float stormTimer = 0;

    // Starts a storm striking every `sTimer` seconds, unless one is in progress.
    void CallStorm(float sTimer) override;
    void EndStorm() override;

protected:
    void Start() override;
    void Update() override;
};
