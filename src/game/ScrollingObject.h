#pragma once
#include "platform/core/Scene.h"

class Rigidbody;

// Scenery and hazards move, the world stands still: each frame the body's velocity
// follows the world scroll speed (or the object's own).
class ScrollingObject : public Component {
public:
    Ref<Rigidbody> myRb;
    bool selfControl = false;
    bool reverseSpeed = false;
    bool isScene = false;
    float scrollSpeed = 0.1f;
    bool actingAlone = false;
    bool stopMotion = false;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
