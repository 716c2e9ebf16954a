#pragma once

struct BossRig;
class Bosses;

// "Mindbender" with its spells, spell effects and portals, waiting inactive.
Bosses* BuildMindBender(const BossRig& rig);
