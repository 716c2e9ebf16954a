#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;
class UiSystem;

enum class WidgetKind { Text, Image, Button, Dropdown, InputField, Slider };

// Base of everything drawn on a canvas. A widget takes its rect from the object's
// RectTransform (or fills its parent's), draws in hierarchy order on the nearest
// canvas among its parents, and, when `raycastTarget`, takes pointer input: it is
// what the UI hit test finds, and it keeps taps from reaching the game.
// Widgets under no canvas are neither drawn nor hit.
class Widget : public Component {
public:
    bool raycastTarget = true;

    virtual WidgetKind Kind() const = 0;

    Canvas* GetCanvas() const;
    Rect CanvasRect() const;
    // The rect in viewport pixels (through the nearest canvas's scale).
    Rect ScreenRect() const;

    ~Widget() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiSystem* system = nullptr;
};
