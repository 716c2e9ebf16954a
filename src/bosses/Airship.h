#pragma once
#include "bosses/Bosses.h"

// The airship boss "The Blimp". Bolts deal three times the damage on its "Vulnerable"
// parts; the blast of its rocket strike hurts the player by its cannon damage.
class Airship : public Bosses {
public:
    // The attack damage times the difficulty's multiplier at the moment of the blast.
    float CannonDamage() const { return HitDamage(); }
};
