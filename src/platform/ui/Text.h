#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text in DejaVu Sans. `fontSize` is in canvas units; lines wrap at
// the rect's width when `wrap` and always at "\n". Drawn text is kept as a texture
// until its content, size, boldness or alignment changes (colour changes are free).
// Text does not take pointer input unless `raycastTarget` is set.
class Text : public Widget {
public:
    std::string text;
    Color color{0.196f, 0.196f, 0.196f, 1};
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;

    Text() { raycastTarget = false; }

    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    void SetColor(Color value) { color = value; }
    void SetFontSize(int value) { fontSize = value; }

    WidgetKind Kind() const override { return WidgetKind::Text; }
};
