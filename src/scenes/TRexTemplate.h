#pragma once

struct BossRig;
class Bosses;

// "TRex": the stomping, biting ground beast with the head the pilot bounces on, its
// look and voice, waiting inactive for its stage.
Bosses* BuildTRex(const BossRig& rig);
