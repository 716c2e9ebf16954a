#pragma once
#include <string_view>

#include "platform/core/Engine.h"

class SpriteRenderer;
class Text;
class Image;
class Button;
class Canvas;
class RectTransform;
enum class TextAnchor;

// Small builders shared by the scenes and templates, so each scene reads as a list
// of its objects and their values rather than as widget plumbing.
namespace SceneKit {
// A world object drawing `sprite` at `size` world units on a sorting layer.
SpriteRenderer* AddSprite(GameObject* o, std::string_view sprite, Vector2 size, std::string_view layer,
                          int order = 0);
GameObject* SpriteObject(GameObject* parent, std::string_view name, std::string_view sprite, Vector2 size,
                         std::string_view layer, int order = 0, Vector3 localPosition = {});
// Binds an animator's sprite and tint effects to the object's sprite renderer.
void BindLook(GameObject* o);
// Binds an animator's tint and alpha effects to the object's text or image widget.
void BindWidgetLook(GameObject* o);

// A canvas filling the screen (1280x720 reference units).
Canvas* MakeCanvas(GameObject* o, int sortingOrder = 0);
// A child placed on `anchor` of its parent ((0,0) top-left, (1,1) bottom-right) at
// `position` from it, `size` big, pivot on the same point.
GameObject* UiObject(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position,
                     Vector2 size);
GameObject* UiStretch(GameObject* parent, std::string_view name, float left = 0, float top = 0,
                      float right = 0, float bottom = 0);
Text* AddText(GameObject* o, std::string_view text, int fontSize, Color color, TextAnchor alignment,
              bool bold = false);
Image* AddImage(GameObject* o, std::string_view sprite, Color color = {1, 1, 1, 1});
// A button with a sprite background and a caption child named `name` + "Label".
Button* AddButton(GameObject* o, std::string_view sprite, std::string_view caption, int fontSize,
                  Color tint = {1, 1, 1, 1});
}  // namespace SceneKit
