#pragma once
#include "player/Character.h"

// The base of every boss. (A first version: the hazards only need to recognise a
// boss and read its attack damage; the boss rules arrive with the bosses.)
class Bosses : public Character {
public:
    float damage = 0;  // scene: base damage of the boss's attacks

    float Damage() const { return damage; }
};
