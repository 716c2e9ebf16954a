#pragma once

// How the pilot judges what it sees and how fast its hands are. Units are world units and seconds.
namespace AutopilotValues {
inline constexpr float kLookAhead = 3.5f;        // how far ahead in time threats are weighed
inline constexpr float kMargin = 0.3f;           // room kept between the player and a threat
inline constexpr float kClimbRate = 3.8f;        // a hurried climb, hop on hop
inline constexpr float kTapGap = 0.12f;          // the quickest a thumb taps again
inline constexpr float kFireGap = 0.22f;         // presses of the fire control
inline constexpr float kShakeOffSpeed = -18.5f;  // a dive faster than the snot man can hold on
inline constexpr float kHomeStep = 0.6f;         // a person's pace through the home page
inline constexpr float kEndScreenWait = 2.0f;    // reading the end panel before tapping on
inline constexpr float kRexBitePeriod = 3.1f;    // the TRex's bite comes back every 3 s and lasts 0.1 s
inline constexpr float kRocketReach = 1.4f;      // the rocket strike's blast, a little generously
inline constexpr float kBombReach = 14;          // how far ahead a flying bomb picks its dive point
inline constexpr float kChargeSpeed = 15;        // Rolf's charge, enraged, a little over
}  // namespace AutopilotValues
