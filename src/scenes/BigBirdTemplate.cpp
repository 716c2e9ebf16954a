#include "scenes/BigBirdTemplate.h"

#include <array>
#include <memory>

#include "bosses/BigBird.h"
#include "bosses/BigBirdTargetPoint.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {

BigBird* BirdOf(Animator& a) { return a.gameObject->GetComponentInParent<BigBird>(); }

// Hovering she bobs with her wings down; flapping she beats them (a whoosh each beat);
// a peck is a quick lunge of the beak; a hit flashes her red.
Controller HazelLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("MissHazel");
        ctl->AddState("Hover", 1.4f, true)
            .Sprite("boss_bigbird")
            .Effect(AnimEffect::Offset({0, -0.15f, 0}, {0, 0.15f, 0}, Ease::PingPong));
        ctl->AddState("Flap", 0.36f, true)
            .Sprite("boss_bigbird_flap")
            .Sprite("boss_bigbird")
            .Effect(AnimEffect::Offset({0, -0.1f, 0}, {0, 0.25f, 0}, Ease::PingPong))
            .At(0, [](Animator& a) {
                if (BigBird* bird = BirdOf(a)) bird->AudioFlap();
            });
        ctl->AddState("Peck", 0.3f)
            .Sprite("boss_bigbird")
            .Effect(AnimEffect::Offset({}, {-0.6f, -0.25f, 0}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(0, 14, Ease::PingPong));
        ctl->AddState("Hit", 0.25f)
            .Sprite("boss_bigbird")
            .Effect(AnimEffect::Tint({1, 0.35f, 0.35f, 1}, Color::White(), Ease::EaseOut));
        ctl->AddTransition("Hover", "Flap").When(AnimCondition::Bool("Flapping", true));
        ctl->AddTransition("Flap", "Hover").When(AnimCondition::Bool("Flapping", false));
        ctl->AddAnyStateTransition("Peck").When(AnimCondition::Trigger("Peck")).NotToSelf();
        ctl->AddAnyStateTransition("Hit").When(AnimCondition::Trigger("Hit")).NotToSelf();
        for (const char* from : {"Peck", "Hit"}) {
            ctl->AddTransition(from, "Flap").WithExitTime().When(AnimCondition::Bool("Flapping", true));
            ctl->AddTransition(from, "Hover").WithExitTime();
        }
        return ctl;
    }();
    return c;
}

// A gust blows down over the player's side of the sky while "Windy" holds.
Controller GustLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Downdraft");
        ctl->AddState("Calm").Effect(AnimEffect::Alpha(0, 0));
        ctl->AddState("Blowing", 0.45f, true)
            .Effect(AnimEffect::Offset({0, 0.8f, 0}, {0, -0.8f, 0}))
            .Effect(AnimEffect::Alpha(0, 0.85f).Between(0, 0.3f))
            .Effect(AnimEffect::Alpha(0.85f, 0).Between(0.6f, 1));
        ctl->AddTransition("Calm", "Blowing").When(AnimCondition::Bool("Windy", true));
        ctl->AddTransition("Blowing", "Calm").When(AnimCondition::Bool("Windy", false));
        return ctl;
    }();
    return c;
}

GameObject* Gust(const char* name, Vector3 at) {
    GameObject* o = SceneKit::SpriteObject(nullptr, name, "wind_gust", {2, 1.4f}, "Foreground", 26, at);
    o->transform.SetLocalRotation(90);  // the streaks blow left: turned, they blow down
    o->transform.SetLocalScale({1.6f, 1.6f, 1});
    o->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
    o->AddComponent<Animator>()->controller = GustLook();
    SceneKit::BindLook(o);
    return o;
}

// Her feathers burst from where she was, drift apart and fade; the burst then ends itself.
Prefab FeatherBurst() {
    static Controller burst = [] {
        auto ctl = std::make_shared<AnimatorController>("FeatherBurst");
        ctl->AddState("Burst", 1.6f)
            .Effect(AnimEffect::Scale({0.5f, 0.5f, 1}, {2.2f, 2.2f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Rotation(0, 40, Ease::EaseOut))
            .Effect(AnimEffect::Offset({}, {0, -1.2f, 0}, Ease::EaseIn))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.5f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.5f, 1))
            .At(1, [](Animator& a) { Destroy(a.gameObject); });
        return ctl;
    }();
    return {"FeatherBurst", [](GameObject& root) {
                std::array<SpriteRenderer*, 8> feathers{};
                for (int i = 0; i < 8; ++i) {
                    const float angle = 45.0f * static_cast<float>(i) + 20;
                    const float rad = angle * Mathf::Deg2Rad;
                    const float r = 0.9f + 0.25f * static_cast<float>(i % 3);
                    GameObject* f = SceneKit::SpriteObject(
                        &root, "Feather", i % 3 == 0 ? "feather_pink" : "feather", {0.4f, 0.9f}, "Foreground",
                        27, {std::cos(rad) * r, std::sin(rad) * r, 0});
                    f->transform.SetLocalRotation(angle - 90);
                    feathers[static_cast<std::size_t>(i)] = f->GetComponent<SpriteRenderer>();
                }
                auto* anim = root.AddComponent<Animator>();
                anim->controller = burst;
                anim->SetLook({nullptr,
                               [feathers](Color col) {
                                   for (SpriteRenderer* s : feathers) s->color = col;
                               },
                               [] { return Color::White(); }});
            }};
}

SpeechLines HazelLines() {
    return {
        .opening = {"Mind your manners, tin bird. This is MY sky.",
                    "Oh, a visitor! Do wipe your boots... ah, no boots.",
                    "Caw! Another shiny thing for my nest."},
        .taunts = {"Feel that draught, dearie?", "Down you go, there's a good boy.", "Peck, peck! Manners!"},
        .hurt = {"My feathers! Do you know how long they take?", "Ow! That was rude.",
                 "You've ruffled me, young man.", "Not the bow! Never the bow!"},
        .victory = {"Tidy up on your way out, dear."},
        .deathCry = {"My bow... my lovely bow...", "Caaaw... tell the flock... I was beautiful..."},
    };
}
}  // namespace

Bosses* BuildBigBird(const BossRig& rig) {
    GameObject* o = BossKit::BossObject("Miss Hazel");
    // One box from beak to tail: a bolt or a mine entering it cuts her flap short, and a
    // player touching it is pecked (one contact, so one peck every half second).
    auto* body = o->AddComponent<BoxCollider>();
    body->size = {3.9f, 2.8f};
    body->offset = {-0.05f, -0.1f};
    GameObject* look = BossKit::Look(*o, "boss_bigbird", {4.6f, 4}, 24);
    look->AddComponent<Animator>()->controller = HazelLook();
    SceneKit::BindLook(look);

    auto* bird = o->AddComponent<BigBird>();
    BossKit::ApplyBase(*bird, bigBird);
    bird->flapTimer = bigBirdFlapTimer;
    bird->flapDuration = bigBirdFlapDuration;
    bird->deathPrefab = FeatherBurst();
    bird->windEffect = {Gust("Downdraft1", {-4.4f, 3.2f, 0}), Gust("Downdraft2", {-1.2f, 5.2f, 0})};

    // Her hover point, under the camera, sits its own height below the top edge.
    GameObject* hover =
        BossKit::TargetPointObject(rig.cameraObject, "MissHazelStartPosition", bigBirdHoverSize);
    hover->AddComponent<BigBirdTargetPoint>()->x = bigBirdHoverX;
    bird->startPosition = hover;

    // Her bubble hangs off her breast, to her left: she sits too near the top for it to go above.
    BossKit::AddSpeech(*o, rig, {-2.2f, -0.9f, 0}, HazelLines());
    BossKit::AddBoss(*bird, rig, 2.2f);
    return bird;
}
