#pragma once
#include "platform/core/Scene.h"

class CameraController;
class Collider;

// A boss movement target or entry point that places itself against the edges of the
// view before its first frame, so it sits right whatever the screen's shape. It
// lives under the camera object and carries a collider whose size measures it.
class TargetPoints : public Component {
public:
    Ref<CameraController> camController;
    Ref<Collider> col;
    float x = 0;  // the coordinate a subclass does not compute is scene data
    float y = 0;

protected:
    TargetPoints() = default;
    void Awake() override;

    void SetTargetPoint(float px, float py);
    // The visible half-width and half-height, and the size of the point's own collider.
    Vector2 View() const;
    Vector2 OwnSize() const;
};
