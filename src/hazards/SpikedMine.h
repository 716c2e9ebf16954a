#pragma once
#include "hazards/FloatingMines.h"

// A mine that deals its damage at once.
class SpikedMine : public FloatingMines {
protected:
    void Start() override;
};
