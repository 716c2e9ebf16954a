/*
 * Reads each choice from the preferences on every call; pausing defaults to on, the two reductions
 * to off. The animation code works from copies in AnimComfort, so ApplyComfort must follow any
 * change to shake or flashes.
 */
#include "frontend/DesktopSettings.h"

#include "platform/anim/AnimEffect.h"
#include "platform/storage/Prefs.h"

namespace DesktopSettings {
bool PauseOnFocusLoss() { return Prefs::GetInt(kPauseOnFocusLoss, 1) != 0; }
bool ReduceShake() { return Prefs::GetInt(kReduceShake, 0) != 0; }
bool ReduceFlashes() { return Prefs::GetInt(kReduceFlashes, 0) != 0; }
void SetPauseOnFocusLoss(bool on) { Prefs::SetInt(kPauseOnFocusLoss, on ? 1 : 0); }
void SetReduceShake(bool on) {
    Prefs::SetInt(kReduceShake, on ? 1 : 0);
    ApplyComfort();
}
void SetReduceFlashes(bool on) {
    Prefs::SetInt(kReduceFlashes, on ? 1 : 0);
    ApplyComfort();
}
void ApplyComfort() {
    AnimComfort::shakeScale = ReduceShake() ? kReducedShake : 1.0f;
    AnimComfort::steadyFlashes = ReduceFlashes();
}
}  // namespace DesktopSettings
