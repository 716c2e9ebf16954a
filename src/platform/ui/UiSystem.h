#pragma once
#include "platform/core/Math.h"

class InputSystem;
class Widget;

// Routes pointer presses and scripted widget actions to widgets.
class UiSystem {
public:
    // The topmost active widget that takes pointer input under `screenPos`, or null.
    Widget* HitTest(Vector2 screenPos) const;
    void ProcessInput(InputSystem& input);
};
