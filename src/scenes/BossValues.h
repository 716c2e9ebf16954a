#pragma once
#include "platform/core/Math.h"

// Tuning values of the bosses of the play scene, each with the reason it has this value.
// Health, damage and speed are before the difficulty's factors (Easy 0.25 / 0.5 / 0.75,
// Normal 1, Hard 1.25, Brutal 1.5 / 1.5 / 1.25). The player starts with 100 health and a
// gun of 10 shots, then one shot every 3 s, each shot 2 to 9.
namespace BossValues {
// ---- Shared ----
// The base fields every boss sets: its numbers before the difficulty's factors, whether it
// enrages, whether it is immune off-screen, whether it may speak from its first step.
struct BossBase {
    float health = 0;
    float damage = 0;
    float speed = 2;  // world units a second (a frame for the TRex)
    int points = 0;
    bool enrages = false;
    bool immunityCheck = false;
    bool talks = false;
    float healthFactor = 1, speedFactor = 1, damageFactor = 1;
};

// Points of each boss, before the score's difficulty factor: the later the boss, the more it is worth.
inline constexpr int bigBirdPoints = 100;
inline constexpr int corkScrewPoints = 150;
inline constexpr int tRexPoints = 250;
// Loot lands within 3 units of this point: in front of the player, clear of the bosses' usual places.
inline constexpr Vector3 lootSpawnArea{1.5f, 0, 0};
// A line shows 4 s and the boss then keeps quiet 10 s: a few lines a fight, never a chatterbox.
inline constexpr float speechDisplayTime = 4;
inline constexpr float speechTimeBetweenTalk = 10;

// The physics layer of the target points, which touches no other: they only measure the view.
inline constexpr int targetPointLayer = 11;

// ---- Miss Hazel (BigBird) ----
// About 90 s of shooting on Normal for a player who fires whenever loaded and keeps out of the downdraft's
// pull.
inline constexpr float bigBirdHealth = 290;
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
// She enrages (longer, harder flaps, growing) by the clock or at a fifth of her health: the fight's finale.
inline constexpr bool bigBirdEnrages = true;
// No off-screen check: she is immune while she flies in and hovers in view after.
inline constexpr bool bigBirdImmunityCheck = false;
// Her own factors on top of the difficulty's: her numbers above are already hers.
inline constexpr float bigBirdHealthFactor = 1, bigBirdSpeedFactor = 1, bigBirdDamageFactor = 1;
inline constexpr BossBase bigBird{.health = bigBirdHealth,
                                  .damage = bigBirdDamage,
                                  .speed = bigBirdSpeed,
                                  .points = bigBirdPoints,
                                  .enrages = bigBirdEnrages,
                                  .immunityCheck = bigBirdImmunityCheck,
                                  .healthFactor = bigBirdHealthFactor,
                                  .speedFactor = bigBirdSpeedFactor,
                                  .damageFactor = bigBirdDamageFactor};

// ---- Rolf (CorkScrew) ----
// Shots land only on his way back (or on his eye): about 90 s of charges on Normal.
inline constexpr float corkScrewHealth = 90;
// Being run through costs 15, and a slow dodge takes two of them.
inline constexpr float corkScrewDamage = 15;
// Charge and return at 8 units a second: about 4.5 s across and back, readable but quick.
inline constexpr float corkScrewSpeed = 8;
// 2.5 s tracking the player's height off-screen, with the arrow showing where he will come.
inline constexpr float corkScrewSeekTime = 2.5f;
// His entry and return point: just beyond the right edge at mid height, where he is immune.
inline constexpr Vector3 corkScrewEntry{17.5f, 0, 0};
// Enraged he charges 30 % faster: the last fifth of his health is the hardest to get.
inline constexpr bool corkScrewEnrages = true;
// Waiting off-screen he must not be hit: the check makes him immune while outside the view.
inline constexpr bool corkScrewImmunityCheck = true;
// His own factors on top of the difficulty's: his numbers above are already his.
inline constexpr float corkScrewHealthFactor = 1, corkScrewSpeedFactor = 1, corkScrewDamageFactor = 1;
inline constexpr BossBase corkScrew{.health = corkScrewHealth,
                                    .damage = corkScrewDamage,
                                    .speed = corkScrewSpeed,
                                    .points = corkScrewPoints,
                                    .enrages = corkScrewEnrages,
                                    .immunityCheck = corkScrewImmunityCheck,
                                    .healthFactor = corkScrewHealthFactor,
                                    .speedFactor = corkScrewSpeedFactor,
                                    .damageFactor = corkScrewDamageFactor};

// ---- TRex ----
// 30 rams at 10 each on Normal: with its 10 s walk in and a ram every couple of seconds, about 70 s.
inline constexpr float tRexHealth = 300;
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
// Enraged it bobs faster and bites harder: the last rams are the riskiest.
inline constexpr bool tRexEnrages = true;
// Bolts never hurt it, so there is nothing for an off-screen check to guard.
inline constexpr bool tRexImmunityCheck = false;
// It never takes up a position to announce itself, so it may speak from its first step.
inline constexpr bool tRexTalks = true;
// Its own factors on top of the difficulty's: its numbers above are already its own.
inline constexpr float tRexHealthFactor = 1, tRexSpeedFactor = 1, tRexDamageFactor = 1;
inline constexpr BossBase tRex{.health = tRexHealth,
                               .damage = tRexDamage,
                               .speed = tRexSpeed,
                               .points = tRexPoints,
                               .enrages = tRexEnrages,
                               .immunityCheck = tRexImmunityCheck,
                               .talks = tRexTalks,
                               .healthFactor = tRexHealthFactor,
                               .speedFactor = tRexSpeedFactor,
                               .damageFactor = tRexDamageFactor};

// ---- Cpt. Quill (PropellerMan) ----
// A fight of about 90 s on Normal: most bolts land on his coat, a steady hand gets his head for triple.
inline constexpr float propManHealth = 300;
// A bullet costs 6: a whole burst taken standing still is 60, so dodging the line matters, a graze does not.
inline constexpr float propManDamage = 5;
// He rises or sinks to the player at 3 units a second: he keeps up, but a quick hop leaves his aim behind.
inline constexpr float propManSpeed = 3;
inline constexpr int propManPoints = 175;
// Enraged he reloads sooner and stays cloaked longer: the last fifth of his health is the hardest.
inline constexpr bool propManEnrages = true;
// He enters from above or below the view: the check keeps him immune until he is in it.
inline constexpr bool propManImmunityCheck = true;
inline constexpr BossBase propellerMan{.health = propManHealth,
                                       .damage = propManDamage,
                                       .speed = propManSpeed,
                                       .points = propManPoints,
                                       .enrages = propManEnrages,
                                       .immunityCheck = propManImmunityCheck};
// Two shots a second, ten to a magazine, five seconds to reload: a five-second burst, then a breather.
inline constexpr float propManFireRate = 2;
inline constexpr int propManAmmo = 10;
inline constexpr float propManReload = 5;
// Bullets cross the 12 units to the player in about 1.3 s: quick, yet a bullet seen is a bullet dodged.
inline constexpr float propManBulletSpeed = 9;
// Long enough to leave the screen on the left from anywhere.
inline constexpr float propManBulletLifetime = 3.5f;
// His face warms, reddens and then burns with each phase on Easy and Normal.
inline constexpr Color propManAnger[3] = {{1, 0.78f, 0.7f, 1}, {1, 0.56f, 0.48f, 1}, {1, 0.34f, 0.3f, 1}};
// The physics layer of boss bullets: they pass the player's loot catcher and one another.
inline constexpr int bossBulletLayer = 11;

// ---- The Blimp (Airship) ----
// About 90 s on Normal: the gondola takes triple, and the player must keep leaving it to dodge strikes.
inline constexpr float airshipHealth = 300;
// A rocket strike costs a fifth of the player's health on Normal (the difficulty counts twice in it): respect it.
inline constexpr float airshipDamage = 20;
// It drifts in at 2 units a second: a stately entrance of about 5 s.
inline constexpr float airshipSpeed = 2;
inline constexpr int airshipPoints = 200;
// Enraged its sight searches twice as fast: late in the fight a hovering player is caught at once.
inline constexpr bool airshipEnrages = true;
// It drifts in from beyond the right edge: the check keeps it immune until it is in view.
inline constexpr bool airshipImmunityCheck = true;
inline constexpr BossBase airship{.health = airshipHealth,
                                  .damage = airshipDamage,
                                  .speed = airshipSpeed,
                                  .points = airshipPoints,
                                  .enrages = airshipEnrages,
                                  .immunityCheck = airshipImmunityCheck};
// Where it stops: high on the right, the gondola within reach of a player who climbs to it.
inline constexpr Vector3 airshipTarget{9.6f, 3.6f, 0};
// Two seconds of warming up after it arrives: time for its opening line before the first strike.
inline constexpr float airshipCannonStartUp = 2;
// The sight slides 3.5 units a second: it catches a hovering player in a second or two, a moving one later.
inline constexpr float crosshairSpeed = 3.5f;
// Locked on, the sight turns red: the cue to move.
inline constexpr Color crosshairLockColour{1, 0.22f, 0.2f, 1};

// ---- Mindbender (MindBender) ----
// On Normal about five manipulated mines bring it to the 20 % retreat; on Hard the second life
// takes the mines it lets through once it stands behind the player.
inline constexpr float mindBenderHealth = 150;
// The siphon takes a tenth of the player's health plus this: about 16 from a full pilot.
inline constexpr float mindBenderDamage = 4;
inline constexpr int mindBenderPoints = 400;
// It never moves of its own accord; the base's speed only shows on the debug display.
inline constexpr float mindBenderSpeed = 2;
// Its answer to low health is the retreat or the second life, not a rage.
inline constexpr bool mindBenderEnrages = false;
// It grows in where it stands and is untouchable by its own means: no off-screen check.
inline constexpr bool mindBenderImmunityCheck = false;
// It is in place from the moment it appears, so it may speak from its first step.
inline constexpr bool mindBenderTalks = true;
inline constexpr BossBase mindBender{.health = mindBenderHealth,
                                     .damage = mindBenderDamage,
                                     .speed = mindBenderSpeed,
                                     .points = mindBenderPoints,
                                     .enrages = mindBenderEnrages,
                                     .immunityCheck = mindBenderImmunityCheck,
                                     .talks = mindBenderTalks};
// It grows in to 1.25 times its art over about 3 s, half transparent while it cannot be touched.
inline constexpr float mindBenderMaxGrowth = 1.25f;
inline constexpr float mindBenderGrowthTime = 0.4f;
inline constexpr Color mindBenderHalfAlpha{1, 1, 1, 0.45f};
// Laid out where the sequencing places it, two thirds of the way to the right edge of the 16:9
// view (half-width 8 x 16 / 9), so its portals take it to the same place on the left.
inline constexpr Vector3 mindBenderLayout{8.0f * 16 / 9 / 1.5f, 0, 0};
// Spells: a siphon every 14 s, a manipulation every 7 s (so mines keep turning), a drain every 24 s.
inline constexpr float siphonCooldown = 20;
inline constexpr float manipulateCooldown = 5;
inline constexpr float ammoDrainCooldown = 24;
// The manipulation reaches this far around it (before its growth): most of the right half of the sky.
inline constexpr float spellRadius = 6.5f;

// ---- Entry points without a boss of this set ----
// Entry 3 is spare and 6 belongs to the airship: beyond the right edge, low and high.
inline constexpr Vector3 spareEntry{17.5f, -4, 0};
inline constexpr Vector3 airshipEntry{19, 3, 0};
// The propeller man comes in just above or below the view at the right; his points are
// this big, so they sit that far outside.
inline constexpr Vector2 propManPointSize{2.4f, 3.2f};
}  // namespace BossValues
