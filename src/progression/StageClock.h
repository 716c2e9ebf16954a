#pragma once
#include "platform/core/Scene.h"

// The stage clock as the score sees it: play time scores while it runs. The stage flow
// is the one; it is declared here, below the game, so the score needs nothing of it.
class StageClock : public Component {
public:
    bool startTimer = false;
};
