/*
 * Converts between viewport pixels and canvas units by one uniform scale, computed afresh from the
 * screen size on each call. Enabling registers the canvas with the current UiSystem; disabling and
 * destruction unregister it through `system`, which nothing here sets. Creation numbers come from
 * a shared counter.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

namespace {
std::uint64_t gNextCanvas = 1;
}

Canvas::Canvas() : sequence(gNextCanvas++) {}

Canvas::~Canvas() {
    if (system) system->Unregister(this);
}

void Canvas::OnEnable() {
    Component::OnEnable();
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Register(this);
}

void Canvas::OnDisable() {
    Component::OnDisable();
    if (system) system->Unregister(this);
}

float Canvas::ScaleFactor() const {
    const float sx =
        referenceResolution.x > 0 ? static_cast<float>(Screen::Width()) / referenceResolution.x : 1;
    const float sy =
        referenceResolution.y > 0 ? static_cast<float>(Screen::Height()) / referenceResolution.y : 1;
    // The smaller ratio keeps the whole reference visible: 1920x720 against 1280x720 gives
    // min(1.5, 1) = 1, so Size is 1920x720. The floor keeps divisions by the scale off zero.
    return std::max(1e-4f, std::min(sx, sy));
}

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor(); }

Rect Canvas::CanvasToScreen(Rect canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, canvas.y * s, canvas.width * s, canvas.height * s};
}
