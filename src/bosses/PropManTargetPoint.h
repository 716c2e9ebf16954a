#pragma once
#include "bosses/TargetPoints.h"

// Just above (`isTopEntry`) or just below the view, near the right edge.
class PropManTargetPoint : public TargetPoints {
public:
    bool isTopEntry = false;  // scene

protected:
    void Start() override;
};
