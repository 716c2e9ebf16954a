#pragma once
#include "bosses/TargetPoints.h"

// The left edge moved in by the point's own width; its height is scene data.
class AirshipTargetPoint : public TargetPoints {
protected:
    void Start() override;
};
