#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Widget.h"

class Selectable;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (an SVG from assets/sprites, stretched to the rect) or, with no sprite,
// a plain rectangle of `color`. `fillAmount` below 1 shows only part of it: from the
// left (fillOrigin 0) or right (1) for Horizontal, from the bottom (0) or top (1) for
// Vertical, and as a pie from the top (0), right (1), bottom (2) or left (3) for
// Radial360, turning clockwise unless `fillClockwise` is false.
class Image : public Widget {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    WidgetKind Kind() const override { return WidgetKind::Image; }
    // `color` times the state tint of the selectable using this image as its look.
    Color DrawColor() const;

private:
    friend class Selectable;
    Ref<Selectable> tintSource;
};
