#pragma once
#include "platform/core/Prefab.h"

struct PlayRig;
class GameObject;

// Builds the player with its parts, its HUD widgets (health and ammo bars, ability
// buttons, fire control, cheat-death choices) and wires them into the rig.
GameObject* BuildPlayer(const PlayRig& rig);

// The floating damage, heal and message text every character shows on the HUD canvas.
Prefab FloatingTextPrefab();
