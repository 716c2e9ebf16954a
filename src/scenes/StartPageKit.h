#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

class Button;
class Dropdown;

// The home page's colours and widget builders, shared by the files that build its tabs.
namespace StartPageKit {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1, 0.84f, 0.3f, 1};
// Panels are opaque: the menu, trees and text behind them must not read through.
inline constexpr Color kPanel{0.1f, 0.13f, 0.26f, 1};
inline constexpr Color kGreen{0.3f, 0.75f, 0.4f, 1};
inline constexpr Color kBlue{0.35f, 0.5f, 0.92f, 1};
inline constexpr Color kOrange{0.95f, 0.62f, 0.2f, 1};
inline constexpr Color kRed{0.85f, 0.3f, 0.3f, 1};
inline constexpr Color kGrey{0.42f, 0.45f, 0.52f, 1};

// A captioned button that calls `action` when pressed.
Button* MenuButton(GameObject* parent, const char* name, const char* caption, Vector2 anchor,
                   Vector2 position, Vector2 size, Color tint, std::function<void()> action,
                   int fontSize = 30);
// A panel's background box.
GameObject* Box(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                Color color = kPanel);
Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
            const char* text, int fontSize, TextAnchor align = TextAnchor::MiddleLeft, bool bold = false,
            Color color = kWhite);
// A dropdown placed from the top-left of its parent.
Dropdown* Choice(GameObject* parent, const char* name, Vector2 position, std::vector<std::string> options);
}  // namespace StartPageKit
