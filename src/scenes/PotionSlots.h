#pragma once

struct PlayRig;

// The potion inventory and its three slots on the HUD, bottom left: each slot is a
// button that drinks what it holds.
void BuildInventory(const PlayRig& rig);
