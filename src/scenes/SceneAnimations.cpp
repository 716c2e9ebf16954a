/*
 * Describes reusable animations as states joined by transitions; playing them is left to the
 * animator that receives the controller. Each call builds a new controller, so callers share
 * nothing unless they keep and pass on the result. Callers steer them through the trigger or bool
 * names used in the conditions, which must match exactly.
 */
#include "scenes/SceneAnimations.h"

#include "platform/anim/AnimatorController.h"

namespace SceneAnimations {

std::shared_ptr<AnimatorController> CameraShakes() {
    auto c = std::make_shared<AnimatorController>("CameraShakes");
    c->AddState("Idle");
    c->AddState("MinorShake", 0.25f).Effect(AnimEffect::Shake(0.12f, 0, 24));
    c->AddState("VerticalShake", 0.35f).Effect(AnimEffect::Shake(0.3f, 0, 18, {0, 1, 0}));
    c->AddState("HorizontalShake", 0.35f).Effect(AnimEffect::Shake(0.3f, 0, 18, {1, 0, 0}));
    c->AddState("CriticalShake", 0.55f).Effect(AnimEffect::Shake(0.45f, 0, 22));
    // One name serves as both state and trigger. Starting from any state lets a new shake cut
    // short a running one, and each falls back to Idle when it ends.
    for (const char* shake : {"MinorShake", "VerticalShake", "HorizontalShake", "CriticalShake"}) {
        c->AddAnyStateTransition(shake).When(AnimCondition::Trigger(shake));
        c->AddTransition(shake, "Idle").WithExitTime();
    }
    return c;
}

std::shared_ptr<AnimatorController> SlideWithBool(std::string_view parameter, Vector3 hiddenOffset) {
    auto c = std::make_shared<AnimatorController>("Slide");
    // Equal start and end hold the panel at its hidden place.
    c->AddState("Hidden", 0.3f).Effect(AnimEffect::Offset(hiddenOffset, hiddenOffset));
    c->AddState("SlideIn", 0.3f).Effect(AnimEffect::Offset(hiddenOffset, {}, Ease::EaseOut));
    c->AddState("Shown");
    c->AddState("SlideOut", 0.3f).Effect(AnimEffect::Offset({}, hiddenOffset, Ease::EaseIn));
    c->AddTransition("Hidden", "SlideIn").When(AnimCondition::Bool(parameter, true));
    // A slide always finishes first: if the bool turns false after 0.1 seconds, the panel still
    // arrives, and then slides out.
    c->AddTransition("SlideIn", "Shown").WithExitTime();
    c->AddTransition("Shown", "SlideOut").When(AnimCondition::Bool(parameter, false));
    c->AddTransition("SlideOut", "Hidden").WithExitTime();
    return c;
}

std::shared_ptr<AnimatorController> FadeOutOnTrigger(std::string_view trigger, float seconds) {
    auto c = std::make_shared<AnimatorController>("FadeOut");
    c->AddState("Shown").Effect(AnimEffect::Alpha(1, 1));
    c->AddState("Fading", seconds).Effect(AnimEffect::Alpha(1, 0));
    // Keeps the alpha at zero after the fade; no transition leads back.
    c->AddState("Gone").Effect(AnimEffect::Alpha(0, 0));
    c->AddTransition("Shown", "Fading").When(AnimCondition::Trigger(trigger));
    c->AddTransition("Fading", "Gone").WithExitTime();
    return c;
}

std::shared_ptr<AnimatorController> Bob(float amplitude, float seconds) {
    auto c = std::make_shared<AnimatorController>("Bob");
    // An amplitude of 5 moves from -5 to 5, a travel of 10.
    c->AddState("Bob", seconds, true)
        .Effect(AnimEffect::Offset({0, -amplitude, 0}, {0, amplitude, 0}, Ease::PingPong));
    return c;
}

}  // namespace SceneAnimations
