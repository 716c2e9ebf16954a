#pragma once
#include "platform/core/Object.h"
#include "platform/ui/Widget.h"

class Image;

// A widget the player operates (button, dropdown, input field, slider). Its look
// follows its state: the state tint multiplies the background, which is the
// `targetGraphic` image (by default the Image on the same object) or, without one,
// a plain box of `backgroundColor` drawn by the widget itself.
// A selectable that is not interactable ignores the pointer and scripted actions
// but still blocks taps like any raycast target.
class Selectable : public Widget {
public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color backgroundColor{0.93f, 0.93f, 0.93f, 1};
    Ref<Image> targetGraphic;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed; }
    Color StateTint() const;
    // What the own box is drawn with when there is no target image.
    Color BackgroundDrawColor() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    bool pressed = false;
};
