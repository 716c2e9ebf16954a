#include "scenes/PlayerLooks.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kCoolingTint{0.42f, 0.42f, 0.5f, 0.85f};
}  // namespace

namespace PlayerLooks {
// The player's own animator: a red flash on a hit, a green pulse while poisoned, the
// muzzle flash on a shot, and a grey tumble on death. Its tint goes to every sprite
// that ghost mode hides, keeping each sprite's alpha so the ghost stays unseen.
Controller PlayerLook() {
    auto c = std::make_shared<AnimatorController>("PlayerLook");
    c->AddState("Flying");
    c->AddState("Hit", 0.3f)
        .Effect(AnimEffect::Tint({1, 0.25f, 0.25f, 1}, Color::White(), Ease::EaseOut).Flashing());
    c->AddState("Poisoned", 1.0f, true)
        .Effect(AnimEffect::Tint(Color::White(), {0.55f, 1, 0.45f, 1}, Ease::PingPong));
    c->AddState("Shoot", 0.08f).At(0, [](Animator& a) {
        if (GameObject* flash = a.gameObject->FindChild("Gun/MuzzleFlash"))
            if (auto* anim = flash->GetComponent<Animator>()) anim->SetTrigger("Flash");
    });
    c->AddState("Dead", 0.8f)
        .Effect(AnimEffect::Tint(Color::White(), {0.55f, 0.55f, 0.6f, 1}))
        .Effect(AnimEffect::Rotation(0, 80, Ease::EaseIn));
    for (const char* from : {"Flying", "Poisoned", "Shoot"})
        c->AddTransition(from, "Hit").When(AnimCondition::Trigger("Hit"));
    for (const char* from : {"Flying", "Poisoned", "Hit"})
        c->AddTransition(from, "Shoot").When(AnimCondition::Trigger("Shoot"));
    c->AddTransition("Flying", "Poisoned").When(AnimCondition::Bool("IsPoisoned", true));
    c->AddTransition("Poisoned", "Flying").When(AnimCondition::Bool("IsPoisoned", false));
    c->AddTransition("Hit", "Flying").WithExitTime();
    c->AddTransition("Shoot", "Flying").WithExitTime();
    c->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
    return c;
}

// A thruster flame hangs from its nozzle (the animated object) and grows with the climb.
Controller ThrusterFlame() {
    auto c = std::make_shared<AnimatorController>("ThrusterFlame");
    c->AddState("Idle", 0.35f, true)
        .Effect(AnimEffect::Scale({0.8f, 0.45f, 1}, {0.9f, 0.6f, 1}, Ease::PingPong))
        .Effect(AnimEffect::Alpha(0.75f, 0.75f));
    c->AddState("Burn", 0.12f, true)
        .Effect(AnimEffect::Scale({1, 1, 1}, {1.1f, 1.3f, 1}, Ease::PingPong))
        .Effect(AnimEffect::Alpha(1, 1));
    c->AddState("Off", 0.3f)
        .Effect(AnimEffect::Scale({0.6f, 0.4f, 1}, {0.1f, 0.1f, 1}))
        .Effect(AnimEffect::Alpha(1, 0));
    c->AddTransition("Idle", "Burn").When(AnimCondition::Float("Velocity", AnimCompare::Greater, 0.2f));
    c->AddTransition("Burn", "Idle").When(AnimCondition::Float("Velocity", AnimCompare::Less, 0.2f));
    c->AddAnyStateTransition("Off").When(AnimCondition::Trigger("ThrustersOff")).NotToSelf();
    return c;
}

// The gun arm swings up from the hip when the gun is raised.
Controller GunArm() {
    auto c = std::make_shared<AnimatorController>("GunArm");
    constexpr float kLowered = -55;
    c->AddState("Lowered").Effect(AnimEffect::Rotation(kLowered, kLowered));
    c->AddState("Raising", 0.18f).Effect(AnimEffect::Rotation(kLowered, 0, Ease::EaseOut));
    c->AddState("Raised");
    c->AddState("Lowering", 0.3f).Effect(AnimEffect::Rotation(0, kLowered, Ease::EaseInOut));
    c->AddTransition("Lowered", "Raising").When(AnimCondition::Bool("WeaponUp", true));
    c->AddTransition("Raising", "Raised").WithExitTime();
    c->AddTransition("Raised", "Lowering").When(AnimCondition::Bool("WeaponUp", false));
    c->AddTransition("Lowering", "Lowered").WithExitTime();
    return c;
}

Controller MuzzleFlash() {
    auto c = std::make_shared<AnimatorController>("MuzzleFlash");
    c->AddState("Dark").Effect(AnimEffect::Alpha(0, 0));
    c->AddState("Flash", 0.1f)
        .Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn))
        .Effect(AnimEffect::Scale({0.6f, 0.6f, 1}, {1.3f, 1.3f, 1}, Ease::EaseOut));
    c->AddAnyStateTransition("Flash").When(AnimCondition::Trigger("Flash"));
    c->AddTransition("Flash", "Dark").WithExitTime();
    return c;
}

// The health fill glows when the player is healed.
Controller HealthGlow(Color rest) {
    auto c = std::make_shared<AnimatorController>("HealthGlow");
    c->AddState("Steady");
    c->AddState("Glow", 0.5f).Effect(AnimEffect::Tint({0.85f, 1, 0.85f, 1}, rest, Ease::EaseOut));
    c->AddAnyStateTransition("Glow").When(AnimCondition::Trigger("HealthIncrease"));
    c->AddTransition("Glow", "Steady").WithExitTime();
    return c;
}

// The fire control and its ammo bar slide in from the right while the gun is raised;
// the bar glows as a shot comes back.
Controller PowerBarSlide(Vector3 hidden, Color rest) {
    auto c = std::make_shared<AnimatorController>("PowerBar");
    c->AddState("Lowered").Effect(AnimEffect::Offset(hidden, hidden));
    c->AddState("Raising", 0.25f).Effect(AnimEffect::Offset(hidden, {}, Ease::EaseOut));
    c->AddState("Raised");
    c->AddState("Recharged", 0.35f).Effect(AnimEffect::Tint(Color::White(), rest, Ease::EaseOut));
    c->AddState("Lowering", 0.25f).Effect(AnimEffect::Offset({}, hidden, Ease::EaseIn));
    c->AddTransition("Lowered", "Raising").When(AnimCondition::Bool("WeaponUp", true));
    c->AddTransition("Raising", "Raised").WithExitTime();
    c->AddTransition("Raised", "Recharged").When(AnimCondition::Trigger("PowerIncrease"));
    c->AddTransition("Recharged", "Raised").WithExitTime();
    for (const char* from : {"Raised", "Recharged"})
        c->AddTransition(from, "Lowering").When(AnimCondition::Bool("WeaponUp", false));
    c->AddTransition("Lowering", "Lowered").WithExitTime();
    return c;
}

// An ability button rises into view while bool `shown` holds and greys out while
// "OnCD"; its cooldown number clears when it is ready again.
Controller AbilityButton(const char* shown) {
    auto c = std::make_shared<AnimatorController>(std::string("Ability") + shown);
    const Vector3 hidden{0, 220, 0};
    auto clearCooldown = [](Animator& a) {
        if (GameObject* cd = a.gameObject->FindChild("CDText"))
            if (auto* t = cd->GetComponent<Text>()) t->SetText("");
    };
    c->AddState("Hidden").Effect(AnimEffect::Offset(hidden, hidden));
    c->AddState("SlideIn", 0.3f).Effect(AnimEffect::Offset(hidden, {}, Ease::EaseOut));
    c->AddState("Ready").At(0, clearCooldown);
    c->AddState("Cooling").Effect(AnimEffect::Tint(kCoolingTint, kCoolingTint));
    c->AddState("SlideOut", 0.3f).Effect(AnimEffect::Offset({}, hidden, Ease::EaseIn));
    c->AddTransition("Hidden", "SlideIn").When(AnimCondition::Bool(shown, true));
    c->AddTransition("SlideIn", "Ready").WithExitTime();
    c->AddTransition("Ready", "Cooling").When(AnimCondition::Bool("OnCD", true));
    c->AddTransition("Cooling", "Ready").When(AnimCondition::Bool("OnCD", false));
    for (const char* from : {"Ready", "Cooling"})
        c->AddTransition(from, "SlideOut").When(AnimCondition::Bool(shown, false));
    c->AddTransition("SlideOut", "Hidden").WithExitTime();
    return c;
}

// Numbers drift up and to one side (Val 1 left, 2 right) and fade; messages (Val 3)
// pop, rise slowly and stay a little longer. All are gone well inside the 4 s lifetime.
Controller FloatingMotion() {
    auto c = std::make_shared<AnimatorController>("FloatingText");
    c->AddState("Idle");
    c->AddState("Left", 1.4f)
        .Effect(AnimEffect::Offset({}, {-55, -110, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.55f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.55f, 1));
    c->AddState("Right", 1.4f)
        .Effect(AnimEffect::Offset({}, {55, -110, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.55f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.55f, 1));
    c->AddState("Message", 2.4f)
        .Effect(AnimEffect::Offset({}, {0, -70, 0}, Ease::EaseOut))
        .Effect(AnimEffect::Scale({0.5f, 0.5f, 1}, {1, 1, 1}, Ease::EaseOut).Between(0, 0.08f))
        .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.7f))
        .Effect(AnimEffect::Alpha(1, 0).Between(0.7f, 1));
    c->AddState("Gone").Effect(AnimEffect::Alpha(0, 0));
    c->AddTransition("Idle", "Left").When(AnimCondition::Int("Val", AnimCompare::Equals, 1));
    c->AddTransition("Idle", "Right").When(AnimCondition::Int("Val", AnimCompare::Equals, 2));
    c->AddTransition("Idle", "Message").When(AnimCondition::Int("Val", AnimCompare::Equals, 3));
    for (const char* from : {"Left", "Right", "Message"}) c->AddTransition(from, "Gone").WithExitTime();
    return c;
}
}  // namespace PlayerLooks
