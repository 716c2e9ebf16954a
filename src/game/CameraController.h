#pragma once
#include "platform/core/Scene.h"

class Animator;

// Measures the visible world once (the top-right corner, w and h) and plays the camera shakes.
class CameraController : public Component {
public:
    Ref<Animator> camAnim;
    Vector2 cameraSize{};

    float ScreenWidth() const { return cameraSize.x; }
    float ScreenHeight() const { return cameraSize.y; }
    void Shake(int val);

protected:
    void Awake() override;
};
