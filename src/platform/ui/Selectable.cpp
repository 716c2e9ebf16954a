/*
 * Keeps a control's pressed and interactable state and turns it into a colour tint. Awake links
 * the target image back to this object as its tint source.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Image.h"

void Selectable::Awake() {
    Widget::Awake();
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    if (Image* image = targetGraphic.Get()) image->tintSource = this;
}

void Selectable::OnDisable() {
    Widget::OnDisable();
    pressed = false;
}

// Disabled wins over pressed, so a control switched off while held shows disabledColor.
Color Selectable::StateTint() const {
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

Color Selectable::BackgroundDrawColor() const {
    const Color t = StateTint();
    return {backgroundColor.r * t.r, backgroundColor.g * t.g, backgroundColor.b * t.b,
            backgroundColor.a * t.a};
}
