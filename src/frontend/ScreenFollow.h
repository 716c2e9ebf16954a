#pragma once
#include "platform/core/Scene.h"

class Canvas;

// Keeps a widget over a point of the world: each frame its rect's pivot goes to where
// `target` is on screen (a speech bubble's tail on its speaker). While the target is
// gone or inactive the widget stays where it was.
class ScreenFollow : public Component {
public:
    Ref<GameObject> target;  // scene
    Ref<Canvas> canvas;      // scene

    // After the game's movement, so the widget shows where the target ended this frame.
    int ExecutionOrder() const override { return 900; }

protected:
    void Update() override;
};
