#pragma once
#include <memory>

#include "platform/core/Math.h"

class AnimatorController;

// The animator controllers of the player, its HUD controls and its floating texts.
namespace PlayerLooks {
using Controller = std::shared_ptr<AnimatorController>;

Controller PlayerLook();
Controller ThrusterFlame();
Controller GunArm();
Controller MuzzleFlash();
Controller HealthGlow(Color rest);
Controller PowerBarSlide(Vector3 hidden, Color rest);
Controller AbilityButton(const char* shown);
Controller FloatingMotion();
}  // namespace PlayerLooks
