#pragma once

struct BossRig;
class Bosses;

// "Rolf": the charging drill-beak with his shell, his height arrow, his look and
// voice, waiting inactive for his stage.
Bosses* BuildCorkScrew(const BossRig& rig);
