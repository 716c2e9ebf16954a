#pragma once

struct BossRig;
class Bosses;

// "Cpt. Quill" with his propeller, pistol, cloaking device and speech, waiting inactive.
Bosses* BuildPropellerMan(const BossRig& rig);
