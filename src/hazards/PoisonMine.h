#pragma once
#include "hazards/FloatingMines.h"

// A mine that poisons what it touches for 10 seconds.
class PoisonMine : public FloatingMines {
protected:
    void Start() override;
};
