#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Engine.h"

class Animator;
class AnimatorController;
class Rigidbody;
class SpriteRenderer;

// What the hazard, loot and potion-slot templates share: the art's own sizes, sprites
// on the "Foreground" layer, animators bound to them, and bodies that code moves.
namespace TemplateArt {
using Controller = std::shared_ptr<AnimatorController>;

// The art's own size in world units (100 view-box units to the unit), so a state can
// swap a mine for its explosion without stretching either.
Vector2 NativeSize(std::string_view sprite);
SpriteRenderer* Sprite(GameObject* o, std::string_view sprite, int order);
// Binds the animator to the object's sprite, sizing each sprite a state shows.
Animator* Animate(GameObject* o, Controller controller);
// A body moved by code, untouched by gravity.
Rigidbody* KinematicBody(GameObject& o);
}  // namespace TemplateArt
