#pragma once

// Player choices that a desktop game owes its players, stored beside the game's own
// keys. Booleans are integers 1 and 0, as everywhere in the store.
namespace DesktopSettings {
inline constexpr const char* kPauseOnFocusLoss = "PauseOnFocusLoss";  // default on
inline constexpr const char* kReduceShake = "ReduceShake";            // default off
inline constexpr const char* kReduceFlashes = "ReduceFlashes";        // default off

bool PauseOnFocusLoss();
bool ReduceShake();
bool ReduceFlashes();
void SetPauseOnFocusLoss(bool on);
void SetReduceShake(bool on);
void SetReduceFlashes(bool on);
// Hands the stored comfort choices to the animators; every scene does it as it starts.
void ApplyComfort();
// How much of a shake is left with reduced screen shake: enough to feel a hit.
inline constexpr float kReducedShake = 0.2f;
}  // namespace DesktopSettings
