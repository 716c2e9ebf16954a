#pragma once
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// Fires onClick when the pointer goes down and comes back up inside it, or when a
// script clicks it, as long as it is interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    // A completed click: fires onClick when interactable; false when it was not.
    bool Click();

    WidgetKind Kind() const override { return WidgetKind::Button; }
};
