/*
 * Multiplies the image's colour, alpha included, by its selectable's tint, if one is set.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Selectable.h"

Color Image::DrawColor() const {
    const Selectable* s = tintSource.Get();
    if (!s) return color;
    const Color t = s->StateTint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}
