#pragma once
#include "platform/core/Math.h"

// Values of the home page scene "StartPage", each with the reason it has this value.
namespace StartPageValues {
// A cloud every 10 s keeps two or three drifting across the sky without crowding the menu.
inline constexpr float cloudPeriod = 10;
// The name field holds what the HUD label fits.
inline constexpr int nameLimit = 16;

// Stat screen colours: white for an untouched stat, then green, amber and red as the
// stat's points get dearer, the way players read a rising price.
inline constexpr Color statZero{1, 1, 1, 1};
inline constexpr Color statGreen{0.45f, 1, 0.5f, 1};
inline constexpr Color statAmber{1, 0.75f, 0.2f, 1};
inline constexpr Color statRed{1, 0.38f, 0.32f, 1};

// Thrust and weight sliders: half to one and a half times the defaults (300, 0.75) is
// the span in which the pilot still flies; beyond it a tap either barely lifts or
// throws the pilot off the top of the screen.
inline constexpr float thrustMin = 150;
inline constexpr float thrustMax = 450;
inline constexpr float weightMin = 0.4f;
inline constexpr float weightMax = 1.2f;

// Achievement list colours: counted entries glow gold on green, the rest stay dim.
inline constexpr Color achievementIconOff{0.4f, 0.4f, 0.46f, 1};
inline constexpr Color achievementIconOn{1, 1, 1, 1};
inline constexpr Color achievementCounted{0.14f, 0.34f, 0.22f, 0.94f};
inline constexpr Color achievementOpen{0.1f, 0.13f, 0.24f, 0.9f};
inline constexpr Color achievementTitleOff{0.72f, 0.74f, 0.8f, 1};
inline constexpr Color achievementTitleOn{1, 0.84f, 0.3f, 1};
}  // namespace StartPageValues
