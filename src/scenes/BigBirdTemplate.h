#pragma once

struct BossRig;
class Bosses;

// "Miss Hazel": the crow with her hover point, her two downdraft gusts, her look and
// voice, and her feather burst, waiting inactive for her stage.
Bosses* BuildBigBird(const BossRig& rig);
