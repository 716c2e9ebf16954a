#pragma once
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// Shows the chosen option; a click opens a list of all options under it (over it when
// there is no room below), a press on an item chooses it and closes the list, and a
// press anywhere else just closes it. onValueChanged fires with the new index when
// the value changes.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;
    int fontSize = 14;
    Color captionColor{0.196f, 0.196f, 0.196f, 1};
    Color popupColor{1, 1, 1, 1};
    Color itemColor{0.196f, 0.196f, 0.196f, 1};
    Color highlightColor{0.75f, 0.85f, 1, 1};

    int Value() const { return value; }
    // An index outside the options logs a line and changes nothing.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The shown option's label ("" without options).
    const std::string& CaptionText() const;

    bool IsOpen() const { return open; }
    void Show();
    void Hide();

    // The open list in viewport pixels: the whole list, one item, the item at a point (-1 for none).
    Rect PopupScreenRect() const;
    Rect ItemScreenRect(int index) const;
    int ItemAt(Vector2 screenPos) const;

    WidgetKind Kind() const override { return WidgetKind::Dropdown; }

protected:
    void OnDisable() override;

private:
    bool ValidIndex(int index) const;
    int value = 0;
    bool open = false;
};
