#pragma once
#include "bosses/TargetPoints.h"

// The top edge moved down by the point's own height; its x is scene data.
class BigBirdTargetPoint : public TargetPoints {
protected:
    void Start() override;
};
