#include "scenes/StormTemplate.h"

#include <array>
#include <memory>

#include "game/CameraController.h"
#include "game/GameController.h"
#include "hazards/StormController.h"
#include "hazards/StormStrike.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/HazardValues.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneKit.h"
#include "scenes/TemplateArt.h"

using namespace HazardValues;
using namespace TemplateArt;

namespace {
// The strike: a bolt across the screen between two clouds, flickering as a warning,
// then a flash that hurts; the collider is on only for the flash, and the strike ends
// itself when it has played.
Controller StrikeLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormStrike");
        const float length = strikeWarning + strikeFlash;
        const float flash = strikeWarning / length;
        auto& s = ctl->AddState("Strike", length);
        // Flicker: four faint pulses, then the flash fading out.
        const float step = flash / 4;
        const float levels[] = {0.35f, 0.1f, 0.45f, 0.15f};
        float from = 0;
        for (int i = 0; i < 4; ++i) {
            s.Effect(AnimEffect::Alpha(from, levels[i])
                         .Between(step * static_cast<float>(i), step * static_cast<float>(i + 1))
                         .Flashing());
            from = levels[i];
        }
        s.Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn).Between(flash, 1).Flashing());
        s.At(flash, [](Animator& a) {
            if (auto* col = a.GetComponent<BoxCollider>()) col->SetEnabled(true);
            if (GameController* game = GameController::instance)
                if (game->camController) game->camController->Shake(0);
        });
        s.At(1, [](Animator& a) {
            if (auto* col = a.GetComponent<BoxCollider>()) col->SetEnabled(false);
            if (auto* strike = a.GetComponent<StormStrike>()) strike->Disable();
        });
        return ctl;
    }();
    return c;
}

// The flash shakes the strike's look, a child: moving the object that carries the
// collider would end and begin the contact again and hit a pilot twice. Same length as
// the strike, and started with it, so the shake keeps time with the flash.
Controller StrikeShake() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormStrikeShake");
        const float length = strikeWarning + strikeFlash;
        const float flash = strikeWarning / length;
        ctl->AddState("Shake", length)
            .Effect(AnimEffect::Shake(0, 0).Between(0, flash))
            .Effect(AnimEffect::Shake(0.12f, 0, 28, {0, 1, 0}).Between(flash, 1));
        return ctl;
    }();
    return c;
}

Controller CloudGather() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormCloud");
        ctl->AddState("Gather", 0.25f).Effect(AnimEffect::Alpha(0, 1, Ease::EaseOut));
        return ctl;
    }();
    return c;
}
}  // namespace

StormController* BuildStorm() {
    GameObject* o = Engine::Current().CreateObject("StormController");
    auto* storms = o->AddComponent<StormController>();
    GameObject* strike = o->CreateChild("StormStrike");
    KinematicBody(*strike);
    // The camera measures the view only once the scene wakes; the strike is laid out for
    // the 16:9 view of the scene's half-height (letterboxing keeps the world that size).
    const float w = PlaySceneValues::cameraHalfHeight * 16 / 9;
    auto* box = strike->AddComponent<BoxCollider>();
    box->size = {2 * w + 2, strikeThickness};
    box->SetEnabled(false);
    strike->AddComponent<StormStrike>();
    GameObject* look = strike->CreateChild("Look");
    look->AddComponent<Animator>()->controller = StrikeShake();
    // Four bolts laid end to end across the screen, turned to lie flat: each one's point
    // meets the next one's head, every other one mirrored and set a little lower.
    std::array<SpriteRenderer*, 4> bolts{};
    for (int i = 0; i < 4; ++i) {
        const bool mirrored = i % 2 == 1;
        GameObject* seg = look->CreateChild("Bolt");
        seg->transform.SetLocalPosition({-11.88f + 7.92f * static_cast<float>(i), mirrored ? -0.3f : 0, 0});
        seg->transform.SetLocalRotation(90);
        bolts[static_cast<std::size_t>(i)] = Sprite(seg, "lightning", 30);
        bolts[static_cast<std::size_t>(i)]->flipX = mirrored;
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject* cloud = look->CreateChild(side < 0 ? "CloudLeft" : "CloudRight");
        cloud->transform.SetLocalPosition({side * (w - 0.8f), 0.35f, 0});
        Sprite(cloud, "storm_cloud", 31)->flipX = side > 0;
        cloud->AddComponent<Animator>()->controller = CloudGather();
        SceneKit::BindLook(cloud);
    }
    auto* anim = strike->AddComponent<Animator>();
    anim->controller = StrikeLook();
    anim->SetLook({nullptr,
                   [bolts](Color c) {
                       for (SpriteRenderer* b : bolts) b->color = c;
                   },
                   [] { return Color::White(); }});
    strike->SetActive(false);
    storms->storm = strike;
    return storms;
}
