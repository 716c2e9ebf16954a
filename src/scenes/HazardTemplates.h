#pragma once

struct PlayRig;

// Adds the hazard, flock and air-drop pools to the rig's object pooler and builds
// the storm controller.
void AddHazards(const PlayRig& rig);
