#pragma once
#include "platform/core/Scene.h"

class PlayerStatistics;

// The player as the folders below the player's own reach it: the game controller and
// the stage flow, the screens and the save file. The player implements it; the game
// controller hands it out (RunState::GetPilot).
class Pilot {
public:
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    virtual void SetCurrentHealth(float value) = 0;
    virtual void TakeDamage(float amount) = 0;
    // Hurt in this run outside the final boss fight: no flawless or IronMan result.
    virtual bool WasHit() const = 0;
    virtual Vector3 Position() const = 0;
    virtual PlayerStatistics* Statistics() const = 0;
    // The trait calls of the stage flow, the end of the run and the revive offer.
    virtual void PoisonCount() = 0;
    virtual void ActivateCallFlock() = 0;
    virtual void ActivateGhost() = 0;
    virtual void ActivateCheatDeath() = 0;
    // The fire button's shortcut on keys and pads.
    virtual void FireGun() = 0;

protected:
    ~Pilot() = default;
};
