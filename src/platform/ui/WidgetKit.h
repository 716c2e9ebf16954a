#pragma once
#include <string_view>

#include "platform/core/Engine.h"

class Text;
class Image;
class Button;
enum class TextAnchor;

// Small builders for widget objects, so a panel reads as a list of its widgets and their
// values rather than as plumbing. The scenes reach them through SceneKit; the platform's
// own panels (the advertisement) use them directly.
namespace WidgetKit {
// A child placed on `anchor` of its parent ((0,0) top-left, (1,1) bottom-right) at
// `position` from it, `size` big, pivot on the same point.
GameObject* UiObject(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position,
                     Vector2 size);
GameObject* UiStretch(GameObject* parent, std::string_view name, float left = 0, float top = 0,
                      float right = 0, float bottom = 0);
Text* AddText(GameObject* o, std::string_view text, int fontSize, Color color, TextAnchor alignment,
              bool bold = false);
// An image takes pointer input (it blocks what lies behind it) unless told otherwise.
Image* AddImage(GameObject* o, std::string_view sprite, Color color = {1, 1, 1, 1});
// A button with a sprite background and a caption child named `name` + "Label".
Button* AddButton(GameObject* o, std::string_view sprite, std::string_view caption, int fontSize,
                  Color tint = {1, 1, 1, 1});
}  // namespace WidgetKit
