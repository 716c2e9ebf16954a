/*
 * Describes clouds, flowers and fireworks as prefabs: a name together with a function that fits
 * out an empty object. Nothing is created when the lists are requested; the work happens when such
 * a function runs on a root. The variants of a kind differ in sprite, size or tint and otherwise
 * share the same setup, and the animation controllers are built once and shared.
 */
#include "scenes/SceneryTemplates.h"

#include "game/Cloud.h"
#include "game/Firework.h"
#include "game/Flower.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"

namespace {
// Clouds drift at their own pace, slower than the ground, so the sky has depth.
constexpr float kCloudSpeed = -1.6f;
// Sets the collider, the sprite and the offset of both, so they stay aligned when it changes.
constexpr float kFlowerHeight = 1.3f;

Prefab CloudPrefab(const char* sprite, Vector2 size) {
    // The sprite name is captured as a bare pointer, so it must outlive the prefab; the string
    // literals passed in below do.
    return {"Cloud", [sprite, size](GameObject& root) {
                root.SetTag("Cloud");
                auto* body = root.AddComponent<Rigidbody>();
                body->bodyType = RigidbodyType::Kinematic;
                // The negative order keeps clouds behind whatever else on this layer uses order 0
                // or higher.
                SceneKit::AddSprite(&root, sprite, size, "Midground", -10)->color = {1, 1, 1, 0.92f};
                auto* cloud = root.AddComponent<Cloud>();
                cloud->isScene = true;
                cloud->selfControl = true;
                cloud->scrollSpeed = kCloudSpeed;
            }};
}

std::shared_ptr<AnimatorController> FlowerSway() {
    static auto c = [] {
        auto ctl = std::make_shared<AnimatorController>("FlowerSway");
        ctl->AddState("Sway", 3, true).Effect(AnimEffect::Rotation(-4, 4, Ease::PingPong));
        // Bends from 0 to -25 degrees and back within 0.6 seconds, then returns to swaying.
        ctl->AddState("Bend", 0.6f).Effect(AnimEffect::Rotation(0, -25, Ease::PingPong));
        // A touch during a bend starts the bend again.
        ctl->AddAnyStateTransition("Bend").When(AnimCondition::Trigger("Touched"));
        ctl->AddTransition("Bend", "Sway").WithExitTime();
        return ctl;
    }();
    return c;
}

Prefab FlowerPrefab(const char* sprite) {
    return {"Flower", [sprite](GameObject& root) {
                root.SetTag("Flower");
                auto* body = root.AddComponent<Rigidbody>();
                body->bodyType = RigidbodyType::Kinematic;
                // The flower stands on its root: the pool sinks the root half a flower below
                // the bottom edge, so the top half shows.
                auto* box = root.AddComponent<BoxCollider>();
                box->size = {0.8f, kFlowerHeight};
                // Raised by half its height, 0.65, so the box runs from the root at 0 up to 1.3,
                // just like the sprite.
                box->offset = {0, kFlowerHeight / 2};
                // A trigger reports the touch without pushing anything away.
                box->isTrigger = true;
                GameObject* stem = SceneKit::SpriteObject(&root, "Bloom", sprite, {1.0f, kFlowerHeight},
                                                          "Foreground", 5, {0, kFlowerHeight / 2, 0});
                // The animator sits on the child, so the sway turns the picture while the root and
                // its collider stay upright. It needs no BindLook, because the controller only
                // rotates.
                stem->AddComponent<Animator>()->controller = FlowerSway();
                root.AddComponent<ScrollingObject>();
                root.AddComponent<Flower>();
            }};
}

std::shared_ptr<AnimatorController> Burst() {
    static auto c = [] {
        auto ctl = std::make_shared<AnimatorController>("Burst");
        // Grows over the full 2.5 seconds, staying opaque until 1.25 and then fading to nothing at
        // the end.
        ctl->AddState("Burst", 2.5f)
            .Effect(AnimEffect::Scale({0.2f, 0.2f, 1}, {1.6f, 1.6f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.5f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.5f, 1));
        return ctl;
    }();
    return c;
}

Prefab FireworkPrefab(const char* sprite, Color tint) {
    return {"Firework", [sprite, tint](GameObject& root) {
                SceneKit::AddSprite(&root, sprite, {4, 4}, "Foreground", 50)->color = tint;
                root.AddComponent<Animator>()->controller = Burst();
                // Comes after the sprite and the animator, both of which it needs to let the fade
                // reach the sprite's colour.
                SceneKit::BindLook(&root);
                root.AddComponent<Firework>();
            }};
}
}  // namespace

namespace SceneryTemplates {
std::vector<Prefab> Clouds() {
    return {CloudPrefab("cloud_1", {5, 2.6f}), CloudPrefab("cloud_2", {4, 2.2f}),
            CloudPrefab("cloud_3", {3.4f, 1.8f})};
}

std::vector<Prefab> Flowers() {
    return {FlowerPrefab("flower_1"), FlowerPrefab("flower_2"), FlowerPrefab("flower_3")};
}

std::vector<Prefab> Fireworks() {
    // Two sprites give three looks, as the first is used again with a pink tint.
    return {FireworkPrefab("firework_1", {1, 0.85f, 0.3f, 1}),
            FireworkPrefab("firework_2", {0.5f, 0.9f, 1, 1}),
            FireworkPrefab("firework_1", {1, 0.45f, 0.8f, 1})};
}
}  // namespace SceneryTemplates
