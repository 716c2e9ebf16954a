#pragma once
#include "hazards/FloatingMines.h"

// A mine that dives: once within `diveRange` ahead of the player it locks on to the
// point where the player was and dives at it, until it has passed that point.
class FlyingBomb : public FloatingMines {
public:
    bool playerLock = false;
    Vector3 playerPosition{};
    float diveRange = 14;
    float distance = 0;  // this frame: bomb x - target x
    bool diving = false;
    float diveSpeed = 0;  // scene: units per second

protected:
    void Start() override;
    void Update() override;
};
