#pragma once
#include "platform/core/Scene.h"

class Animator;

// A portal that opens for a minute.
class Portal : public Component {
public:
    Ref<Animator> anim;
    bool portalOpen = false;
    float portalOpeningTime = 60;

    void ResetPortal();

protected:
    void Awake() override;
    void Update() override;
};
