#pragma once
#include "platform/core/Math.h"

// Whether a widget that takes pointer input lies at a screen point. The UI system
// answers it for Input::PointerOverUI, so the input knows no widgets.
class PointerHitTest {
public:
    virtual ~PointerHitTest() = default;
    virtual bool TakesPointerAt(Vector2 screenPos) const = 0;
};
