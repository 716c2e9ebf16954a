#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class UiSystem;

// A screen-space layer for widgets, drawn above every sprite. Widgets are
// components on objects under it, laid out in canvas units: the canvas is
// `referenceResolution` scaled uniformly to fit the viewport (a viewport of the
// reference's shape shows exactly the reference size). Canvas units, like screen
// pixels, have their origin at the top-left and y pointing down.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    // Canvases draw in this order (lower first), then in creation order.
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

    // Viewport pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own size in canvas units (the viewport divided by the scale).
    Vector2 Size() const;
    Rect CanvasRect() const { return {0, 0, Size().x, Size().y}; }

    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    Rect CanvasToScreen(Rect canvas) const;

    std::uint64_t Sequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiSystem* system = nullptr;
    std::uint64_t sequence;
};
