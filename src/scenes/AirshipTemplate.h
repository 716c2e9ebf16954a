#pragma once

struct BossRig;
class Bosses;

// "The Blimp" with its cannon, its target point and its crosshair, waiting inactive.
Bosses* BuildAirship(const BossRig& rig);
