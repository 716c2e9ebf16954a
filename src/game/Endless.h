#pragma once
#include "game/PlayMode.h"

// The endless stage flow: the stage clock only, no countdown or scenery, and no hazards
// but the floating mines of a boss stage: the Mindbender can only be hurt through the
// mines it turns, so without them its fight could never end and the clock would hold for good.
class Endless : public PlayMode {
protected:
    void Start() override;
    void Update() override;
};
