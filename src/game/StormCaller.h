#pragma once
#include "platform/core/Scene.h"

// What the stage flow asks of the storms: call one from stage 3, end it with a boss.
// The storm controller (a hazard) is one, so the flow holds it without depending on
// the hazards.
class StormCaller : public Component {
public:
    // Starts a storm striking every `sTimer` seconds, unless one is in progress.
    virtual void CallStorm(float sTimer) = 0;
    virtual void EndStorm() = 0;
};
