#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/ui/Text.h"

// A HUD text that shows one number: formatting it every frame costs more than the rest
// of the HUD, so the line is written again only when the number changes or something
// else has written over the text since.
class ShownText {
public:
    // True when `text` still shows the line last written for `value`.
    bool Shows(const Text& text, double value) const {
        return written && value == shown && std::string_view(text.text) == std::string_view(line, size);
    }
    void Write(Text& text, double value, std::string_view formatted) {
        size = formatted.size() < sizeof line ? formatted.size() : sizeof line;
        std::memcpy(line, formatted.data(), size);
        shown = value;
        written = size == formatted.size();
        text.SetText(formatted);
    }

private:
    char line[48]{};
    std::size_t size = 0;
    double shown = 0;
    bool written = false;
};
