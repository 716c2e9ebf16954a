#pragma once

// Tuning values of the hazards, the air drop, the loot and the potion slots of the play
// scene, each with the reason it has this value. Damages are before the difficulty's
// multiplier; the player starts with 100 health and a gun of 10 shots.
namespace HazardValues {
// ---- Floating mines and flying bombs ----
// A fresh player survives eight spiked mines on Normal: each one hurts, a run survives a few.
inline constexpr float spikedMineDamage = 12;
// Per tick, 10 ticks: 15 in all, a little more than a spike but slow enough for a potion to answer.
inline constexpr float poisonMineDamage = 1.5f;
// Two bolts (or boss bullets) strip an armoured mine and the third sets it off: worth aiming, no wall.
inline constexpr int mineArmour = 2;
// A bomb that dives at the player hits harder than a drifting mine: about a fifth of the health.
inline constexpr float flyingBombDamage = 18;
// With the world's drift of 4 a bomb closes its 14-unit dive in about 1.7 s: time to see it and dodge.
inline constexpr float diveSpeed = 4.5f;
// The mine art's body radius (0.34 to 0.36) and a little of its spikes: a hit looks like a hit.
inline constexpr float mineRadius = 0.4f;
// A mine or bomb going off scores the default 10: the bosses are where the score is made.
inline constexpr int minePoints = 10;

// ---- Hazard birds ----
// Birds are small and come from behind: a peck, half a spiked mine.
inline constexpr float birdDamage = 6;
// Units per second to the right: from the left edge to the player in about 2 s.
inline constexpr float birdSpeed = 6;

// ---- Snot man ----
// Three knocks from anything else shake it off: a bird, a mine or two, a stray boss bullet.
inline constexpr int snotManHits = 3;
// The scene's first bite waits a second into the first latch: time for a quick dive to throw
// it off unharmed. The wait is not renewed: once spent, a snot man that latches again bites
// at once, then every 1.5 s.
inline constexpr float snotManFirstBite = 1;
// Units per second to the right: a little faster than the world, so it creeps up rather than darts.
inline constexpr float snotManSpeed = 5;

// ---- Storm strike ----
// The strike flickers for 0.75 s as a warning before it can hurt: long enough to climb or drop away.
inline constexpr float strikeWarning = 0.75f;
// Then it flashes, and hurts, for 0.45 s: a strike, not a wall.
inline constexpr float strikeFlash = 0.45f;
// The bolt's thickness: under half the player's height, so escaping it takes a tap or a drop.
inline constexpr float strikeThickness = 0.7f;

// ---- Air drop ----
// Along its slant the crate comes into view after about 7 s and drifts across it for about 10 s.
inline constexpr float crateFallingSpeed = 2;
// The default climb back: out of the view in a couple of seconds, ready for the next drop.
inline constexpr float crateUpSpeed = 4.5f;

// ---- Loot and potions ----
// A health potion heals a quarter of the maximum health: two spiked mines' worth.
inline constexpr int healthPotionAmount = 25;
// A power potion gives five shots: half the gun.
inline constexpr int powerPotionAmount = 5;
// Loot pulses three times in place before it homes in, so the player sees what dropped.
inline constexpr int lootPulses = 3;
// One pulse: a calm beat that reads as "pick me up" without dawdling.
inline constexpr float lootPulseSeconds = 0.6f;
// Homing smoothness in frames (about 0.3 s at 60 a second): quick, but a visible swoop.
inline constexpr float lootModifier = 20;
// The crate's drops, one chosen uniformly: health 4 in 8 (the potion most needed), power 3 in 8,
inline constexpr int crateHealthPotions = 4;
inline constexpr int cratePowerPotions = 3;
// and the rare flock unlock 1 in 8.
inline constexpr int crateRareFlock = 1;
}  // namespace HazardValues
