/*
 * Wraps the SceneKit helpers with the home page's look, so the tab builders give only place, size,
 * text and action. Each call creates a new object under the given parent and returns it or its
 * main component for further wiring.
 */
#include "scenes/StartPageKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "scenes/SceneKit.h"

using namespace SceneKit;

namespace StartPageKit {

// The action is moved into the click listener and lives on there, so it must not capture locals by
// reference.
Button* MenuButton(GameObject* parent, const char* name, const char* caption, Vector2 anchor,
                   Vector2 position, Vector2 size, Color tint, std::function<void()> action, int fontSize) {
    Button* b =
        AddButton(UiObject(parent, name, anchor, position, size), "ui_button", caption, fontSize, tint);
    b->onClick.AddListener(std::move(action));
    return b;
}

GameObject* Box(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                Color color) {
    GameObject* o = UiObject(parent, name, anchor, position, size);
    AddImage(o, "ui_panel", color);
    return o;
}

Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
            const char* text, int fontSize, TextAnchor align, bool bold, Color color) {
    return AddText(UiObject(parent, name, anchor, position, size), text, fontSize, color, align, bold);
}

// The size is fixed at 350 by 56, which leaves a margin of 20 on both sides in the 390 wide play
// column.
Dropdown* Choice(GameObject* parent, const char* name, Vector2 position, std::vector<std::string> options) {
    auto* d = UiObject(parent, name, {0, 0}, position, {350, 56})->AddComponent<Dropdown>();
    d->options = std::move(options);
    d->fontSize = 26;
    return d;
}

}  // namespace StartPageKit
