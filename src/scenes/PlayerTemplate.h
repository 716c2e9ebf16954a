#pragma once

struct PlayRig;
class GameObject;

// Builds the player with its parts, its HUD widgets (health and ammo bars, ability
// buttons, fire control, cheat-death choices) and wires them into the rig.
GameObject* BuildPlayer(const PlayRig& rig);
