#pragma once
#include "platform/core/Engine.h"

// The player's traits and ability unlocks.
class Traits : public Component {
public:
    void PoisonCount() {}
    void ActivateCallFlock() {}
    void ActivateGhost() {}
};
