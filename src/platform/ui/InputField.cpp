/*
 * Edits UTF-8 text by whole characters, at the end only. Setters refill the text through Append,
 * which filters and limits it; Append and Backspace fire no event but return whether the text
 * changed. Focus is requested from and released through the current UiSystem.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/UiSystem.h"

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int InputField::CharacterCount(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text.clear();
    // Goes through Append's rules so a stored value can't break the limit.
    const bool wasFocused = focused;
    Append(value);
    focused = wasFocused;
}

void InputField::SetText(std::string_view value) {
    if (value == text) return;
    const std::string before = text;
    SetTextWithoutNotify(value);
    // Compared after filtering: with limit 3, setting "abcd" over "abc" leaves "abc" and fires
    // nothing.
    if (text != before) onValueChanged.Invoke(text);
}

bool InputField::Append(std::string_view typed) {
    int count = CharacterCount(text);
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // Takes a lead byte with its continuation bytes, so the limit never splits a character: C3
        // A9 gives len 2 and counts once.
        std::size_t len = 1;
        while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len]))) ++len;
        if (c < 0x20 || c == 0x7F || IsContinuation(c)) {
            i += len;
            continue;
        }
        if (characterLimit > 0 && count >= characterLimit) break;
        text.append(typed.substr(i, len));
        ++count;
        changed = true;
        i += len;
    }
    return changed;
}

bool InputField::Backspace() {
    if (text.empty()) return false;
    // Steps back to the last character's lead byte: for 61 C3 A9, `end` goes from 2 to 1 and only
    // 61 remains.
    std::size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.erase(end);
    return true;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    if (UiSystem* ui = UiSystem::TryCurrent())
        if (ui->Focused() == this) {
            ui->Focus(nullptr);
            return;
        }
    // Reached when no UiSystem is current or its focus is elsewhere, so the edit is ended here.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}
