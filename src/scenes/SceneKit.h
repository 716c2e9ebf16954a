#pragma once
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/WidgetKit.h"

class SpriteRenderer;
class Canvas;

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
// The widget builders of the platform (see WidgetKit).
using WidgetKit::AddButton;
using WidgetKit::AddImage;
using WidgetKit::AddText;
using WidgetKit::UiObject;
using WidgetKit::UiStretch;
}  // namespace SceneKit
