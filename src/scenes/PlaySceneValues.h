#pragma once

// Tuning values of the play scene "MainNewSet", each with the reason it has this value.
namespace PlaySceneValues {
// Half the visible height in world units: room above the player for the full moon
// (PlayMode::fullMoonHeight) and for the tallest boss, while mines and the player stay big on a phone.
inline constexpr float cameraHalfHeight = 8;
// Seconds before the stage clock first runs: the "GO!" of the countdown settles first.
inline constexpr float timeDelay = 3;
// The Brutal death timer for the whole run, in seconds: a six-boss Brutal campaign measures
// about 15.5 minutes with a full stat spend (7 of stages, the rest fights) and longer with
// none, so 20 minutes leaves room for the slower fights and none for dawdling.
inline constexpr float deathTimer = 1200;
// Victory fireworks: a dozen pairs, the first a second after the panel, is a proper show.
inline constexpr int fireworkCount = 12;
inline constexpr float firstFireworkDelay = 1;
// Seconds the level-complete panel shows before the credits roll on Hard and Brutal.
inline constexpr float creditReelDelay = 4;
// Occasions (pause, game-over tap, revive) that pass without an advertisement before one
// shows: one in four keeps the breaks rare enough not to sour a run.
inline constexpr int untilAd = 3;

// Pool sizes: the most of each kind that can be on screen at once. A mine crosses the
// 28-unit screen in about 7 s at one every 3 s (faster after time warps), so 6 is enough;
// bombs come every 12 s; the flock is five birds; one snot man and one crate at a time.
inline constexpr int cloudPool = 5;
inline constexpr int flowerPool = 6;
inline constexpr int birdPool = 3;
inline constexpr int minePool = 6;
inline constexpr int bombPool = 3;
inline constexpr int snotManPool = 1;
inline constexpr int airDropPool = 1;
inline constexpr int flockPool = 5;

// The moon's cycle: 25 s rising, 20 s full (long enough to notice the "Moon Full"
// message and its harder hits), 25 s setting, 50 s below the hills.
inline constexpr float moonRise = 25;
inline constexpr float moonFull = 20;
inline constexpr float moonSet = 25;
inline constexpr float moonHidden = 50;
// The moon starts below the hills, so the first full moon comes 25 s in: early enough
// that a new player learns what "Moon Full" means, and then every two minutes.
inline constexpr float moonStartPhase = 0;
}  // namespace PlaySceneValues
