#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Math.h"

class AnimatorController;

// Animator controllers the scenes share.
namespace SceneAnimations {
// The camera's four shakes: triggers "MinorShake", "VerticalShake", "HorizontalShake", "CriticalShake".
std::shared_ptr<AnimatorController> CameraShakes();
// Slides a panel in while bool `parameter` is true and out by `hiddenOffset` (canvas units) when false.
std::shared_ptr<AnimatorController> SlideWithBool(std::string_view parameter, Vector3 hiddenOffset);
// Visible until trigger `trigger`, then fades out over `seconds` and stays hidden.
std::shared_ptr<AnimatorController> FadeOutOnTrigger(std::string_view trigger, float seconds);
// A gentle endless bob (up and down by `amplitude`) over `seconds`.
std::shared_ptr<AnimatorController> Bob(float amplitude, float seconds);
}  // namespace SceneAnimations
