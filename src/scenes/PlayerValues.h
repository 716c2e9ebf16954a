#pragma once
#include "platform/core/Math.h"

// Tuning values of the player in the play scene, each with the reason it has this value.
namespace PlayerValues {
// A round 100 reads as the 100% of the stat screen; bounds cost 10 a hit, so a player
// who drifts off the screen has about two and a half seconds to come back.
inline constexpr float baseHealth = 100;
// With the default thrust (300) a tap gives 4.8 units a second of climb: the player
// rises about its own height and is back 1.3 s later, a calm rhythm that holds level
// while a few quick taps still climb away from a mine.
inline constexpr float bodyMass = 1.25f;
// Ten shots then one every 3 s: enough for a burst at a mine cluster or a boss's weak
// spot, few enough that aiming matters (the upgrade makes it 12).
inline constexpr int maxAmmo = 10;
// The gun is up whenever the player flies, not only in boss fights: mines and bombs
// lose armour, blow up and score to bolts, so between bosses the player has targets
// instead of only dodging; the recharge keeps it from emptying the sky.
inline constexpr bool weaponUnlocked = true;
// A bolt crosses the 28-unit screen in about 0.8 s: fast enough to hit a drifting
// mine where it is aimed, slow enough to see it fly. Negative flies to the right.
inline constexpr float boltSpeed = -20;
// The bolt is gone just after it leaves the right edge (16 units from the muzzle).
inline constexpr float boltLifetime = 1;
// The upgraded gun's extra bolt is a little quicker so the pair reads as two shots.
inline constexpr float extraBoltSpeed = -24;
// The flock is a strong summon (five birds that hit the boss): once a minute, about
// once a Normal stage, makes it a choice rather than a reflex.
inline constexpr float flockCooldown = 60;
// Floating numbers: damage in a warm red, heals in a fresh green, both readable on the sky.
inline constexpr Color damageText{1, 0.3f, 0.25f, 1};
inline constexpr Color healText{0.35f, 1, 0.45f, 1};
inline constexpr Color messageText{1, 1, 1, 1};
// "ENRAGED!" at four times the 18 of a message: the one text that should shout.
inline constexpr int enragedTextSize = 4;
// Half the player's height: 1.6 units, a tenth of the 16-unit-high view.
inline constexpr float halfHeight = 0.8f;
// Floating texts rise from just above the helmet; ability messages a little higher so
// they do not sit on the damage numbers.
inline constexpr float textAnchorHeight = 1.1f;
inline constexpr float abilityTextHeight = 1.55f;
// Physics layers of the player's body, its bolts and its loot catcher, which never touch one another.
inline constexpr int playerLayer = 8;
inline constexpr int boltLayer = 9;
inline constexpr int catcherLayer = 10;
}  // namespace PlayerValues
