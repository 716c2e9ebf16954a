/*
 * Puts together a boss who hangs from a propeller: collision rules first, then the body, the drawn
 * parts, the hit areas and finally the components that use them. What is drawn hangs under one
 * look object, so swaying moves body, face, propeller and pistol together, while the hit areas
 * hang from the root and stay steady. The animation controllers are built on first use and then
 * shared. The parts must exist before the boss and gun components are filled in, because those
 * hold pointers to them.
 */
#include "scenes/PropellerManTemplate.h"

#include <memory>

#include "bosses/CloakDevice.h"
#include "bosses/Gun.h"
#include "bosses/Propeller.h"
#include "bosses/PropellerMan.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Projectile.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/PlayerValues.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {
// The man himself: he sways on his rope while he climbs, holds still to aim, bobs while
// he reloads, flinches at a hit and tumbles when the propeller breaks. No tint here:
// the face's anger and the cloak own the colours.
Controller ManLook() {
    // Built on the first call and kept for the life of the program, so a later change to the
    // controller reaches each man that uses it.
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("PropellerMan");
        ctl->AddState("Climb", 1.6f, true).Effect(AnimEffect::Rotation(-5, 5, Ease::PingPong));
        ctl->AddState("Aim", 0.6f, true)
            .Effect(AnimEffect::Offset({0, -0.03f, 0}, {0, 0.03f, 0}, Ease::PingPong));
        ctl->AddState("Reload", 1.0f, true)
            .Effect(AnimEffect::Offset({0, -0.12f, 0}, {0, 0.12f, 0}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(-3, 3, Ease::PingPong));
        ctl->AddState("Hit", 0.18f).Effect(AnimEffect::Shake(0.12f, 0, 30));
        ctl->AddState("Dead", 1.4f).Effect(AnimEffect::Rotation(0, 100, Ease::EaseIn));
        // NotToSelf keeps a repeated Death trigger from starting the tumble again from zero.
        ctl->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
        // Without NotToSelf, a second hit during the 0.18 second shake starts the shake afresh.
        ctl->AddAnyStateTransition("Hit").When(AnimCondition::Trigger("Hit"));
        for (const char* from : {"Climb", "Aim", "Hit"}) {
            // Climb and Aim break off at once when reloading starts, while Hit first plays its
            // shake to the end.
            auto& t = ctl->AddTransition(from, "Reload").When(AnimCondition::Bool("IsReloading", true));
            if (std::string_view(from) == "Hit") t.WithExitTime();
        }
        // Both conditions must hold, so with a target and a reload at the same time Climb goes to
        // Reload and not to Aim.
        ctl->AddTransition("Climb", "Aim")
            .When(AnimCondition::Bool("TargetAcquired", true))
            .When(AnimCondition::Bool("IsReloading", false));
        // Reload leads back to Aim whether or not a target is held; the way back to Climb runs
        // through Hit.
        ctl->AddTransition("Reload", "Aim").When(AnimCondition::Bool("IsReloading", false));
        // The Climb transition below has no parameter condition and so also fits whenever this one
        // does. Keep it after this one and the Reload one, so that the more specific ways out of
        // Hit are listed first.
        ctl->AddTransition("Hit", "Aim").WithExitTime().When(AnimCondition::Bool("TargetAcquired", true));
        ctl->AddTransition("Hit", "Climb").WithExitTime();
        return ctl;
    }();
    return c;
}

// Two turns a second as seen from the side, with the rotor's beat once a second; broken,
// it flops over and drops off the mast.
Controller PropellerLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Propeller");
        // Each half second narrows the blade from full width to 0.15 and widens it again, so it is
        // thinnest at 0.25 and 0.75 seconds. The marker at 0 sounds the rotor once per loop, not
        // once per turn.
        ctl->AddState("Spin", 1.0f, true)
            .Effect(AnimEffect::Scale({1, 1, 1}, {0.15f, 1, 1}, Ease::PingPong).Between(0, 0.5f))
            .Effect(AnimEffect::Scale({1, 1, 1}, {0.15f, 1, 1}, Ease::PingPong).Between(0.5f, 1))
            .At(0, [](Animator& a) {
                // The callback looks on the animator's own object, so Propeller and Animator have
                // to sit on the same object, as the builder below places them.
                if (auto* p = a.GetComponent<Propeller>()) p->PlayAudio();
            });
        ctl->AddState("Broken", 1.2f)
            .Effect(AnimEffect::Rotation(0, 160, Ease::EaseOut))
            .Effect(AnimEffect::Offset({0, 0, 0}, {0.8f, -1.6f, 0}, Ease::EaseIn));
        // No transition leaves Broken, so the propeller stays fallen.
        ctl->AddAnyStateTransition("Broken").When(AnimCondition::Trigger("IsBroken")).NotToSelf();
        return ctl;
    }();
    return c;
}

// A red-hot ball with a flash at the muzzle, flying left; it hurts the player it meets.
Prefab BulletPrefab() {
    // One flash controller serves all bullets. Being static, it needs no capture in the prefab's
    // lambda and is still alive whenever that lambda runs.
    static Controller flash = [] {
        auto ctl = std::make_shared<AnimatorController>("MuzzleFlash");
        ctl->AddState("Flash", 0.12f)
            .Effect(AnimEffect::Scale({0.6f, 0.6f, 1}, {1.3f, 1.3f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 0));
        // Holds the flash at zero alpha for the rest of the flight, since its object stays
        // attached to the bullet after the 0.12 second burst.
        ctl->AddState("Gone").Effect(AnimEffect::Alpha(0, 0));
        ctl->AddTransition("Flash", "Gone").WithExitTime();
        return ctl;
    }();
    return {"Bullet", [](GameObject& root) {
                root.SetTag("Bullet");
                root.SetLayer(bossBulletLayer);
                // Kinematic, so gravity does not bend the shot; its speed and lifetime are set on
                // Projectile below.
                root.AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
                root.AddComponent<CircleCollider>()->radius = 0.13f;
                SceneKit::AddSprite(&root, "enemy_bullet", {0.4f, 0.24f}, "Foreground", 30);
                GameObject* burst =
                    SceneKit::SpriteObject(&root, "Flash", "muzzle_flash", {0.5f, 0.5f}, "Foreground", 31);
                burst->GetComponent<SpriteRenderer>()->color = {1, 0.7f, 0.3f, 1};
                auto* anim = burst->AddComponent<Animator>();
                anim->controller = flash;
                // Must follow both the sprite and the animator, because BindLook returns without
                // effect if either is absent. Without it the alpha effects would have no sprite
                // colour to write to.
                SceneKit::BindLook(burst);
                auto* shot = root.AddComponent<Projectile>();
                shot->bullet = true;
                shot->moveSpeed = propManBulletSpeed;
                shot->deathTimer = propManBulletLifetime;
            }};
}

// The groups fill the fields of SpeechLines by position, so swapping two groups makes him say
// their lines on the wrong occasions.
SpeechLines Lines() {
    return {
        {"Captain Quill, at your service. Briefly.", "Hold still, flyboy. This won't take long.",
         "You're flying in my sky, sonny."},
        {"Dance for me!", "Ten shots, ten chances to say sorry.", "Stand and deliver!", "Too slow, too low!"},
        {"My best jacket!", "Ow! Mind the moustache!", "A lucky shot, nothing more."},
        {"Grounded. Permanently."},
        {"Mayday... mayday...", "My propeller! Not my propeller!"}};
}
}  // namespace

Bosses* BuildPropellerMan(const BossRig& rig) {
    PhysicsLayers& layers = PhysicsWorld::Current().Layers();
    // These rules belong to the physics world, so they are set on the current one at each build,
    // before he can fire. Bullets pass through one another and through the catcher layer.
    layers.SetLayerName(bossBulletLayer, "BossBullet");
    layers.IgnoreLayerCollision(bossBulletLayer, bossBulletLayer);
    layers.IgnoreLayerCollision(bossBulletLayer, PlayerValues::catcherLayer);

    GameObject* o = BossKit::BossObject("Cpt. Quill");
    // A body that gravity can take once the propeller breaks.
    auto* body = o->GetComponent<Rigidbody>();
    // A kinematic body would ignore gravity altogether. Dynamic with a scale of zero lets him hang
    // in the air until gravityScale is raised.
    body->bodyType = RigidbodyType::Dynamic;
    body->gravityScale = 0;

    // Sorting orders stack the parts around this body at 20: propeller 19 behind it, face 21 and
    // pistol 22 in front.
    GameObject* look = BossKit::Look(*o, "boss_propellerman", {2.4f, 3.2f}, 20);
    look->AddComponent<Animator>()->controller = ManLook();
    GameObject* face =
        SceneKit::SpriteObject(look, "Face", "boss_propellerman_face", {2.4f, 3.2f}, "Foreground", 21);
    GameObject* propeller = SceneKit::SpriteObject(look, "Propeller", "boss_propeller", {2, 0.6f},
                                                   "Foreground", 19, {-0.1f, 1.34f, 0});
    propeller->AddComponent<Propeller>();
    auto* spin = propeller->AddComponent<Animator>();
    spin->controller = PropellerLook();
    GameObject* pistol = SceneKit::SpriteObject(look, "Pistol", "boss_pistol", {0.9f, 0.6f}, "Foreground", 22,
                                                {-0.93f, -0.1f, 0});
    // A child of the pistol, so shots leave from the barrel even while he sways. At rest it lies
    // at x = -0.93 - 0.55 = -1.48 and y = -0.1 + 0.1 = 0 from the look's origin.
    GameObject* muzzle = Engine::Current().CreateObject("Muzzle", pistol);
    muzzle->transform.SetLocalPosition({-0.55f, 0.1f, 0});

    // His coat takes plain hits; his head, under the cap, takes triple.
    GameObject* coat = Engine::Current().CreateObject("Coat", o);
    coat->SetTag("Boss");
    // Covers x from -0.7 to 0.8 and y from -1.6 to 0.5 around the root; the lower edge matches the
    // foot of the 3.2 unit tall sprite.
    auto* coatBox = coat->AddComponent<BoxCollider>();
    coatBox->size = {1.5f, 2.1f};
    coatBox->offset = {0.05f, -0.55f};
    // The circle reaches from y 0.19 to 1.09, so its lower part overlaps the top of the coat box.
    // The differing tags tell the two areas apart.
    GameObject* head = Engine::Current().CreateObject("Head", o);
    head->SetTag("Vulnerable");
    head->transform.SetLocalPosition({-0.1f, 0.64f, 0});
    head->AddComponent<CircleCollider>()->radius = 0.45f;

    auto* boss = o->AddComponent<PropellerMan>();
    BossKit::ApplyBase(*boss, propellerMan);
    // The face is the sole renderer in this list; the body, propeller and pistol are left out of
    // it.
    boss->face = {face->GetComponent<SpriteRenderer>()};
    boss->anger = {propManAnger[0], propManAnger[1], propManAnger[2]};
    // This is the propeller's own animator, not the one on the look: the IsBroken trigger exists
    // in that controller alone.
    boss->propeller = spin;

    auto* gun = o->AddComponent<Gun>();
    gun->projectilePrefab = BulletPrefab();
    gun->projectileExitPoint = muzzle;
    gun->fireRate = propManFireRate;
    gun->maxAmmo = propManAmmo;
    gun->reloadTime = propManReload;
    o->AddComponent<CloakDevice>();

    BossKit::AddSpeech(*o, rig, {-0.6f, 1.7f, 0}, Lines());
    BossKit::AddBoss(*boss, rig, 2.1f);
    // Near the right edge: its words and numbers show to its left, where they stay on screen.
    for (const char* anchor : {"GeneralTextPosition", "AbilityTextPosition"})
        if (GameObject* a = o->FindChild(anchor)) {
            // Only x is replaced, so height and depth stay as they were: an anchor at (0.5, 2, 0)
            // would move to (-2.2, 2, 0).
            Vector3 at = a->transform.LocalPosition();
            at.x = -2.2f;
            a->transform.SetLocalPosition(at);
        }
    return boss;
}
