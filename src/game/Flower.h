#pragma once
#include "platform/core/Scene.h"

class Animator;

// A flower on the ground: bends when the player touches it; mines explode on it too.
class Flower : public Component {
public:
    Ref<Animator> myAnim;
    float objectHeight = 0;

    float GetObjectHeight() const { return objectHeight; }

protected:
    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
};
