/*
 * Assembles the airship boss from code: a picture with an animated cannon, two hit boxes, a target
 * point and a crosshair prefab, all handed to the Airship component. The animator controllers are
 * state machines driven by named parameters, so the names here must match those the boss code
 * sets. BuildAirship first makes the objects, then fills in the component that refers to them, and
 * last adds speech and the shared boss parts and adjusts the text anchors.
 */
#include "scenes/AirshipTemplate.h"

#include <memory>

#include "bosses/Airship.h"
#include "bosses/Crosshair.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/HazardTemplates.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {
// The envelope rides the air with a slow bob and roll, shudders at a hit, and noses
// down as it falls.
Controller ShipLook() {
    // Built at the first call and shared by later ones, so a change to this controller shows on
    // every ship that uses it.
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Airship");
        ctl->AddState("Cruise", 3.2f, true)
            .Effect(AnimEffect::Offset({0, -0.12f, 0}, {0, 0.12f, 0}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(-2, 2, Ease::PingPong));
        ctl->AddState("Hit", 0.2f).Effect(AnimEffect::Shake(0.1f, 0, 26));
        ctl->AddState("Falling", 2.5f)
            .Effect(AnimEffect::Rotation(0, 28, Ease::EaseIn))
            .Effect(AnimEffect::Shake(0.15f, 0.05f, 18));
        // NotToSelf keeps a repeated "Death" from starting the fall over. "Hit" below lacks it, so
        // a new hit during the shudder starts the shudder again.
        ctl->AddAnyStateTransition("Falling").When(AnimCondition::Trigger("Death")).NotToSelf();
        ctl->AddAnyStateTransition("Hit").When(AnimCondition::Trigger("Hit"));
        // No condition is needed: the 0.2 second shudder runs out and cruising resumes.
        ctl->AddTransition("Hit", "Cruise").WithExitTime();
        return ctl;
    }();
    return c;
}

// The cannon: stowed level until the crosshair is out, then it tracks the player's
// climb and dive ("Velocity"), and kicks back while a rocket is on its way.
Controller CannonLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Cannon");
        // Equal start and end angles hold a fixed pose; the turn between poses comes from changing
        // state.
        ctl->AddState("Stowed").Effect(AnimEffect::Rotation(-25, -25));
        ctl->AddState("Level", 0.4f).Effect(AnimEffect::Rotation(-8, -8));
        ctl->AddState("Up", 0.4f).Effect(AnimEffect::Rotation(-18, -18));
        ctl->AddState("Down", 0.4f).Effect(AnimEffect::Rotation(4, 4));
        ctl->AddState("Fire", 0.6f, true)
            .Effect(AnimEffect::Offset({0, 0, 0}, {0.18f, 0.05f, 0}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(-14, -14));
        ctl->AddTransition("Stowed", "Level").When(AnimCondition::Bool("CannonActive", true));
        // "Stowed" is left out, so the cannon can't fire before "CannonActive" has brought it to
        // "Level". No transition leads back to "Stowed".
        for (const char* from : {"Level", "Up", "Down"})
            ctl->AddTransition(from, "Fire").When(AnimCondition::Bool("RocketFired", true));
        // Firing ends in "Level" whatever the pose before it; "Velocity" then picks "Up" or "Down"
        // again.
        ctl->AddTransition("Fire", "Level").When(AnimCondition::Bool("RocketFired", false));
        // Entering "Up" takes more than 1 but leaving it takes less than 0.5, so a speed wavering
        // between 0.6 and 1.2 doesn't make the cannon twitch. "Down" mirrors this with -1 and
        // -0.5, and a change from climb to dive passes through "Level".
        ctl->AddTransition("Level", "Up").When(AnimCondition::Float("Velocity", AnimCompare::Greater, 1));
        ctl->AddTransition("Level", "Down").When(AnimCondition::Float("Velocity", AnimCompare::Less, -1));
        ctl->AddTransition("Up", "Level").When(AnimCondition::Float("Velocity", AnimCompare::Less, 0.5f));
        ctl->AddTransition("Down", "Level")
            .When(AnimCondition::Float("Velocity", AnimCompare::Greater, -0.5f));
        return ctl;
    }();
    return c;
}

// The sight pulses gently while it hunts; the lock colour is the crosshair's own.
Prefab CrosshairPrefab() {
    static Controller pulse = [] {
        auto ctl = std::make_shared<AnimatorController>("CrosshairPulse");
        ctl->AddState("Pulse", 0.8f, true)
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.15f, 1.15f, 1}, Ease::PingPong))
            .Effect(AnimEffect::Rotation(0, 90));
        return ctl;
    }();
    // The prefab is a name and a function that fits out the object it is given. The controller is
    // static, so the function can use it without a capture and after this call has returned.
    return {"Crosshair", [](GameObject& root) {
                SceneKit::AddSprite(&root, "crosshair", {1.2f, 1.2f}, "Foreground", 40);
                root.AddComponent<Animator>()->controller = pulse;
                auto* sight = root.AddComponent<Crosshair>();
                sight->explosionPrefab = HazardTemplates::AirshipExplosion();
                sight->lockOnColor = crosshairLockColour;
                sight->moveSpeed = crosshairSpeed;
            }};
}

// The groups are matched by position: opening, taunts, hurt, victory, death cry. Swapping two
// would compile and put the words at the wrong moments.
SpeechLines Lines() {
    return {{"Clear the skies! The Blimp is coming through!", "Ah, a gnat. How quaint."},
            {"Target acquired. Smile!", "Rockets away!", "Nowhere to hide up here.",
             "Stay still, it hurts less."},
            {"Hull breach! Hull breach!", "That was my good gondola!", "Stop poking holes in me!"},
            {"Another gnat swatted."},
            {"I'm losing altitude...", "Abandon ship!"}};
}
}  // namespace

Bosses* BuildAirship(const BossRig& rig) {
    GameObject* o = BossKit::BossObject("The Blimp");
    // No gravity until it dies; then it falls.
    auto* body = o->GetComponent<Rigidbody>();
    // A dynamic body with a gravity scale of 0 hangs in the air, yet raising the scale is enough
    // to make it fall.
    body->bodyType = RigidbodyType::Dynamic;
    body->gravityScale = 0;

    GameObject* look = BossKit::Look(*o, "boss_airship", {5.2f, 3.2f}, 20);
    look->AddComponent<Animator>()->controller = ShipLook();
    // A child of the picture, so it follows the hull's transform, while its own animator turns it
    // separately. The hit boxes below hang from the boss object instead.
    GameObject* cannon = SceneKit::SpriteObject(look, "Cannon", "boss_cannon", {1.6f, 0.8f}, "Foreground", 21,
                                                {-0.7f, -0.9f, 0});
    auto* cannonAnim = cannon->AddComponent<Animator>();
    cannonAnim->controller = CannonLook();

    // The envelope takes plain hits, the gondola triple.
    GameObject* envelope = Engine::Current().CreateObject("Envelope", o);
    envelope->SetTag("Boss");
    auto* envelopeBox = envelope->AddComponent<BoxCollider>();
    envelopeBox->size = {4.6f, 1.8f};
    envelopeBox->offset = {0.1f, 0.45f};
    GameObject* gondola = Engine::Current().CreateObject("Gondola", o);
    gondola->SetTag("Vulnerable");
    auto* gondolaBox = gondola->AddComponent<BoxCollider>();
    gondolaBox->size = {1.7f, 0.7f};
    // The boxes don't overlap: this one spans -1.35 to -0.65 in height and the envelope's -0.45 to
    // 1.35, so no single point counts as both.
    gondolaBox->offset = {0, -1.0f};

    // Has no parent, so the point stays put while the ship moves.
    GameObject* target = Engine::Current().CreateObject("AirshipTargetPosition");
    target->transform.SetPosition(airshipTarget);

    auto* boss = o->AddComponent<Airship>();
    BossKit::ApplyBase(*boss, airship);
    // This is the cannon's animator, not the hull's, so "CannonActive", "RocketFired" and
    // "Velocity" have to be set through it.
    boss->bodyAnim = cannonAnim;
    boss->crosshair = CrosshairPrefab();
    boss->targetPosition = target;
    boss->cannonStartUp = airshipCannonStartUp;

    BossKit::AddSpeech(*o, rig, {-2.2f, -0.3f, 0}, Lines());
    BossKit::AddBoss(*boss, rig, 2.0f);
    // Near the right edge: its words and numbers show to its left, where they stay on screen.
    for (const char* anchor : {"GeneralTextPosition", "AbilityTextPosition"})
        if (GameObject* a = o->FindChild(anchor)) {
            // Only x changes; height and depth stay as the anchor had them. An anchor that isn't
            // found is skipped.
            Vector3 at = a->transform.LocalPosition();
            at.x = -3.0f;
            a->transform.SetLocalPosition(at);
        }
    return boss;
}
