#pragma once
#include "game/PlayMode.h"

// The campaign's stage flow: the boss countdown, hazard releases by stage, and the
// flock and ghost unlocks at stages 3 and 7.
class Campaign : public PlayMode {
public:
    bool flock = false;
    bool ghost = false;

protected:
    void Start() override;
    void Update() override;
    void InIt() override;
};
