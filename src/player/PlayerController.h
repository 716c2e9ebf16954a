#pragma once
#include "platform/core/Scene.h"

class Collider;
class Player;
class Rigidbody;
class RocketPack;

// The flight controls. Each tap that lands on no widget stops the player and pushes
// it up against gravity. The controls hold the player through the start countdown
// (ending it is what starts play), punish leaving the top or bottom of the screen,
// add shakes and bounces to contacts, and fly the player away when the run is over.
class PlayerController : public Component {
public:
    Ref<Player> player;
    Ref<RocketPack> rocketPack;
    Ref<Rigidbody> myRb;
    float playerHeight = 0;  // half the height of the player's bounds
    bool countdownBegun = false;
    float countDown = 5;
    Vector3 playerStartPoint{-2.66f, 0, 0};
    float boundsDamage = 1;
    bool outOfBounds = false;
    float dmgTimer = 0;
    float upForce = 300;
    float originalUpForce = 300;
    float originalGravityScale = 0.75f;

    // Before anything that adds weight to the player, so that weight holds until the next frame.
    int ExecutionOrder() const override { return -10; }

    float UpForce() const { return upForce; }
    void SetUpForce(float value) { upForce = value; }
    float OriginalUpForce() const { return originalUpForce; }

    // `ori` 1 restores the normal weight; otherwise the gravity scale becomes `gravity`.
    void PlayerForce(int ori, float gravity);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Countdown();
    void Controls();
    void OutOfBounds();
    Routine FlyAway();
    static bool PointerOverWidget();

    // A push is waiting for the next physics step: taps faster than the step share it.
    bool thrustQueued = false;
};
