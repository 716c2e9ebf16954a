/*
 * Gives the templates one place where a sprite's name decides its size. Sprite uses NativeSize
 * when the renderer is made, and Animate uses it again each time a state shows another sprite, so
 * both agree. An object needs Sprite before Animate, because the animator works on the renderer
 * already there.
 */
#include "scenes/TemplateArt.h"

#include <utility>

#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"

namespace TemplateArt {
// Falls through to 1 by 1 for a name not listed, so new art of another shape needs a line here.
Vector2 NativeSize(std::string_view sprite) {
    if (sprite.starts_with("mine_")) return {1.1f, 1.1f};
    if (sprite.starts_with("explosion_")) return {2, 2};
    if (sprite == "flying_bomb") return {1.3f, 0.8f};
    if (sprite == "poison_cloud") return {2.2f, 1.8f};
    if (sprite == "bird") return {0.9f, 0.7f};
    if (sprite == "flock_bird") return {0.8f, 0.64f};
    if (sprite == "snot_man") return {1.1f, 1.3f};
    if (sprite == "storm_cloud") return {4, 2.1f};
    // BuildStorm lays these bolts 7.92 apart, so a length of 8 overlaps neighbours by 0.08; change
    // both together.
    if (sprite == "lightning") return {1.5f, 8};
    if (sprite == "crate") return {1, 1};
    if (sprite == "crate_broken") return {1.2f, 1};
    if (sprite == "parachute") return {1.6f, 1.3f};
    // Must stay ahead of the "loot_" prefix test, which would otherwise match first and shrink the
    // glow from 1.2 to 0.9.
    if (sprite == "loot_glow") return {1.2f, 1.2f};
    if (sprite.starts_with("potion_")) return {0.6f, 0.77f};
    if (sprite.starts_with("loot_")) return {0.9f, 0.9f};
    return {1, 1};
}

SpriteRenderer* Sprite(GameObject* o, std::string_view sprite, int order) {
    return SceneKit::AddSprite(o, sprite, NativeSize(sprite), "Foreground", order);
}

Animator* Animate(GameObject* o, Controller controller) {
    auto* anim = o->AddComponent<Animator>();
    anim->controller = std::move(controller);
    // The callbacks below keep this pointer and use it unchecked, so the renderer must exist
    // already and last as long as the animator uses it.
    auto* sprite = o->GetComponent<SpriteRenderer>();
    anim->SetLook({[sprite](std::string_view name) {
                       sprite->sprite = name;
                       sprite->size = NativeSize(name);
                   },
                   [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
    return anim;
}

Rigidbody* KinematicBody(GameObject& o) {
    auto* body = o.AddComponent<Rigidbody>();
    body->bodyType = RigidbodyType::Kinematic;
    body->gravityScale = 0;
    return body;
}
}  // namespace TemplateArt
