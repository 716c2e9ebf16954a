#pragma once
#include "platform/core/Prefab.h"

struct PlayRig;
struct Item;
class StormController;

// Adds the hazard, flock and air-drop pools to the rig's object pooler, builds the
// storm controller with its strike, and the potion inventory with its three slots on
// the HUD. Returns the storm controller for the stage flow.
StormController* AddHazards(const PlayRig& rig);

// The templates one by one: the pools above are made of them, the bosses drop the loot
// and fire the explosion, and tests place them where they need them.
namespace HazardTemplates {
Prefab PoisonMinePrefab();
Prefab SpikedMinePrefab();
// A spiked mine with brass armour.
Prefab ArmouredMinePrefab();
Prefab FlyingBombPrefab();
Prefab BirdPrefab();
Prefab FlockBirdPrefab();
Prefab SnotManPrefab();
// The air-drop crate under its parachute.
Prefab AirDropPrefab();

// The potion records: the slots know them by their names "HealthPotion" and "PowerPotion".
const Item& HealthPotion();
const Item& PowerPotion();
Prefab HealthPotionLoot();
Prefab PowerPotionLoot();
// Rare loot: unlocks the air drop or the flock call.
Prefab ParachuteLoot();
Prefab FlockLoot();
// The blast of the airship's rocket strike.
Prefab AirshipExplosion();
}  // namespace HazardTemplates
