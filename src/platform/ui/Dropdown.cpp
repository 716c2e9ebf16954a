/*
 * Holds the chosen index and works out where the open list and its items lie in viewport pixels.
 * Show and Hide keep `open` in step with the UiSystem's record of the open dropdown, and disabling
 * closes the list. Popup geometry is derived on each call from the widget's rect and the option
 * count.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

bool Dropdown::ValidIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(options.size())) return true;
    Log::Write("Dropdown " + gameObject->Name() + " has no option " + std::to_string(index));
    return false;
}

void Dropdown::SetValue(int index) {
    if (!ValidIndex(index) || index == value) return;
    // Stored before the event, so a listener calling Value() sees the new index.
    value = index;
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (ValidIndex(index)) value = index;
}

const std::string& Dropdown::CaptionText() const {
    static const std::string kNone;
    // `options` is public and can shrink below `value`, hence the check on each read.
    return value >= 0 && value < static_cast<int>(options.size()) ? options[value] : kNone;
}

void Dropdown::Show() {
    if (open || !IsActiveAndEnabled()) return;
    open = true;
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->SetOpenDropdown(this);
}

void Dropdown::Hide() {
    if (!open) return;
    open = false;
    if (UiSystem* ui = UiSystem::TryCurrent())
        if (ui->OpenDropdown() == this) ui->SetOpenDropdown(nullptr);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

Rect Dropdown::PopupScreenRect() const {
    const Rect r = ScreenRect();
    const float height = r.height * static_cast<float>(options.size());
    const bool roomBelow = r.y + r.height + height <= static_cast<float>(Screen::Height());
    // With a 720-pixel screen, a 30-pixel row at y 600 and five options, the list would end at
    // 780, so it opens above at 450. If neither side has room it stays below.
    const float top = roomBelow || r.y - height < 0 ? r.y + r.height : r.y - height;
    return {r.x, top, r.width, height};
}

Rect Dropdown::ItemScreenRect(int index) const {
    const Rect popup = PopupScreenRect();
    const float h = options.empty() ? 0 : popup.height / static_cast<float>(options.size());
    return {popup.x, popup.y + h * static_cast<float>(index), popup.width, h};
}

int Dropdown::ItemAt(Vector2 screenPos) const {
    const Rect popup = PopupScreenRect();
    if (options.empty() || !popup.Contains(screenPos)) return -1;
    const float h = popup.height / static_cast<float>(options.size());
    const int i = static_cast<int>((screenPos.y - popup.y) / h);
    // Rounding at the bottom edge could give an index equal to the count, so it is clamped.
    return i < 0 ? 0 : (i >= static_cast<int>(options.size()) ? static_cast<int>(options.size()) - 1 : i);
}
