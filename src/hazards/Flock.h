#pragma once
#include <string>

#include "game/PoolReset.h"
#include "platform/core/Scene.h"

class Animator;
class CameraController;
class Collider;
class Rigidbody;

// One bird of the player's own flock: flies in from beyond the left edge and
// damages the first boss it meets. Pooled; the call-flock ability resets it.
class Flock : public Component, public PoolReset {
public:
    Ref<CameraController> camController;
    Ref<Rigidbody> rb;
    Ref<Animator> anim;
    Ref<Collider> collider;
    std::string boolName;  // scene: the bool that shows the bird dead
    float screenWidth = 0;
    float screenHeight = 0;
    bool leftScreen = false;
    float flightSpeed = 3.5f;
    bool stopMotor = false;
    int damage = 5;

    void ResetFlock();
    void ResetFromPool() override { ResetFlock(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

private:
    float Damage() const;
};
