#pragma once

// The fresh start of a pooled object, for whoever takes it from its pool: a mine's
// `hasExploded = false`, the snot man's ResetSnotMan(), a flock bird's ResetFlock().
// The hazards implement it, so the stage flow and the player reset what they release
// by asking the object for it, without knowing each kind.
class PoolReset {
public:
    virtual void ResetFromPool() = 0;

protected:
    ~PoolReset() = default;
};
