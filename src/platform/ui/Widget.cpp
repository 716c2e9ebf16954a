/*
 * Ties a widget's enabled time to its registration with the UI system and gives its rectangle in
 * canvas or screen units.
 */
#include "platform/ui/Widget.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

Widget::~Widget() {
    if (system) system->Unregister(this);
}

void Widget::OnEnable() {
    Component::OnEnable();
    // Without a current UI system the widget simply stays unregistered.
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Register(this);
}

void Widget::OnDisable() {
    Component::OnDisable();
    // Uses the system it joined, not the current one, which may differ. Unregister clears the
    // pointer, so the destructor then has nothing left to do.
    if (system) system->Unregister(this);
}

Canvas* Widget::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Rect Widget::CanvasRect() const { return RectTransform::CanvasRectOf(*gameObject); }

Rect Widget::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->CanvasToScreen(r) : r;
}
