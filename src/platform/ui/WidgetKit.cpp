/*
 * Helpers that build interface objects in code: two create an object with its RectTransform, and
 * the others add a text, image or button to an existing object. AddButton combines them.
 */
#include "platform/ui/WidgetKit.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace WidgetKit {

GameObject* UiObject(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

GameObject* UiStretch(GameObject* parent, std::string_view name, float left, float top, float right,
                      float bottom) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch(left, top, right, bottom);
    return o;
}

Text* AddText(GameObject* o, std::string_view text, int fontSize, Color color, TextAnchor alignment,
              bool bold) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    return t;
}

Image* AddImage(GameObject* o, std::string_view sprite, Color color) {
    auto* i = o->AddComponent<Image>();
    i->sprite = sprite;
    i->color = color;
    return i;
}

Button* AddButton(GameObject* o, std::string_view sprite, std::string_view caption, int fontSize,
                  Color tint) {
    // Added before the button so that Selectable::Awake can find it with GetComponent and become
    // its tint source.
    Image* background = AddImage(o, sprite, tint);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = background;
    if (!caption.empty()) {
        // A button object named "Play" gets a child "PlayLabel" filling its whole rect. As a child
        // it draws over the background, and since Text turns raycastTarget off, presses pass
        // through it to the button. An empty caption creates no child.
        GameObject* label = UiStretch(o, std::string(o->Name()) + "Label");
        AddText(label, caption, fontSize, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    }
    return b;
}

}  // namespace WidgetKit
