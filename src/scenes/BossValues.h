#pragma once
#include "platform/core/Math.h"

// Tuning values of the bosses of the play scene, each with the reason it has this value.
// Health, damage and speed are before the difficulty's factors (Easy 0.25 / 0.5 / 0.75,
// Normal 1, Hard 1.25, Brutal 1.5 / 1.5 / 1.25). The player starts with 100 health and a
// gun of 10 shots, then one shot every 3 s, each shot 2 to 9.
namespace BossValues {
// ---- Shared ----
// Points of each boss, before the score's difficulty factor: the later the boss, the more it is worth.
inline constexpr int bigBirdPoints = 100;
inline constexpr int corkScrewPoints = 150;
inline constexpr int tRexPoints = 250;
// Loot lands within 3 units of this point: in front of the player, clear of the bosses' usual places.
inline constexpr Vector3 lootSpawnArea{1.5f, 0, 0};
// A line shows 4 s and the boss then keeps quiet 10 s: a few lines a fight, never a chatterbox.
inline constexpr float speechDisplayTime = 4;
inline constexpr float speechTimeBetweenTalk = 10;

// ---- Miss Hazel (BigBird) ----
// About 90 s of shooting on Normal for a player who fires whenever loaded and keeps out of the downdraft's pull.
inline constexpr float bigBirdHealth = 170;
// A peck is a twelfth of the player's health: resting against her costs a lot, brushing her a little.
inline constexpr float bigBirdDamage = 8;
// She sweeps in from the top right in about 2.5 s.
inline constexpr float bigBirdSpeed = 3;
// 6 s of hover, then 2 s of flap: time to line up a few shots, then a real fight to stay up.
inline constexpr float bigBirdFlapTimer = 6;
inline constexpr float bigBirdFlapDuration = 2;
// Her hover point: well right of the player and moved down from the top by its own height.
inline constexpr float bigBirdHoverX = 9.5f;
inline constexpr Vector2 bigBirdHoverSize{1, 2.8f};
// She comes in from beyond the top-right corner.
inline constexpr Vector3 bigBirdEntry{17.5f, 7, 0};

// ---- Rolf (CorkScrew) ----
// Shots land only on his way back (or on his tail): about 90 s of charges on Normal.
inline constexpr float corkScrewHealth = 150;
// Being run through costs 15, and a slow dodge takes two of them.
inline constexpr float corkScrewDamage = 15;
// Charge and return at 8 units a second: about 4.5 s across and back, readable but quick.
inline constexpr float corkScrewSpeed = 8;
// 2.5 s tracking the player's height off-screen, with the arrow showing where he will come.
inline constexpr float corkScrewSeekTime = 2.5f;
// His entry and return point: just beyond the right edge at mid height, where he is immune.
inline constexpr Vector3 corkScrewEntry{17.5f, 0, 0};

// ---- TRex ----
// Forty rams at 10 each on Normal: a ram every couple of seconds gives about 90 s.
inline constexpr float tRexHealth = 400;
// A bite is a fifth of the player's health: jumping in at the wrong moment hurts.
inline constexpr float tRexDamage = 20;
// Units per frame (the beast steps per frame): 1.8 units a second at 60 frames, a slow walk.
inline constexpr float tRexSpeed = 0.03f;
// It stands right under the player's column, head beneath the pilot, feet in the grass.
inline constexpr Vector3 tRexStart{-1.6f, -4.4f, 0};
inline constexpr float tRexUpStep = -3.7f;
inline constexpr float tRexDownStep = -4.6f;
// It walks in from beyond the right edge, at its standing height.
inline constexpr Vector3 tRexEntry{18.5f, -4.4f, 0};

// ---- Entry points without a boss of this set ----
// Entry 3 is spare and 6 belongs to the airship: beyond the right edge, low and high.
inline constexpr Vector3 spareEntry{17.5f, -4, 0};
inline constexpr Vector3 airshipEntry{19, 3, 0};
// The propeller man comes in just above or below the view at the right; his points are
// this big, so they sit that far outside.
inline constexpr Vector2 propManPointSize{2.4f, 3.2f};
}  // namespace BossValues
