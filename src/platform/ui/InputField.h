#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// A one-line text box. A click focuses it (the platform's text input, and a phone's
// keyboard, is on only while a field has focus); typed text goes in at the end,
// Backspace removes the last character, Enter or a press elsewhere ends the edit
// (onEndEdit). `characterLimit` counts characters (not bytes); 0 means no limit.
class InputField : public Selectable {
public:
    int characterLimit = 0;
    std::string placeholder;
    int fontSize = 14;
    Color textColor{0.196f, 0.196f, 0.196f, 1};
    Color placeholderColor{0.196f, 0.196f, 0.196f, 0.5f};
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    InputField() { backgroundColor = {1, 1, 1, 1}; }

    const std::string& GetText() const { return text; }
    // Cut to the character limit; onValueChanged fires when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    // Appends typed text (control characters dropped, cut at the limit); true if it changed.
    bool Append(std::string_view typed);
    // Removes the last character; true if there was one.
    bool Backspace();

    bool IsFocused() const { return focused; }
    // Unscaled time when the field last took focus (the caret blinks from then).
    float FocusedSince() const { return focusedSince; }
    void ActivateInputField();
    // Ends an edit in progress (onEndEdit fires).
    void DeactivateInputField();

    WidgetKind Kind() const override { return WidgetKind::InputField; }

    // Characters in a UTF-8 string.
    static int CharacterCount(std::string_view utf8);

protected:
    void OnDisable() override;

private:
    friend class UiSystem;
    std::string text;
    bool focused = false;
    float focusedSince = 0;
};
