#pragma once
#include "platform/core/Engine.h"

class Rigidbody;
class GameUI;

// The flight controls. (This first version holds the player through the start
// countdown and then releases it into play; flying by tapping comes with the player.)
class PlayerController : public Component {
public:
    Ref<Rigidbody> myRb;
    Ref<GameUI> gameUi;
    bool countdownBegun = false;
    float countDown = 5;
    Vector3 playerStartPoint{-2.66f, 0, 0};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
