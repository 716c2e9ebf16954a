#pragma once
#include "game/PlayMode.h"

// The endless stage flow: the stage clock only, no countdown, hazards or scenery.
class Endless : public PlayMode {
protected:
    void Start() override;
    void Update() override;
};
