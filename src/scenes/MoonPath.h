#pragma once
#include "game/PlayMode.h"
#include "platform/core/Engine.h"

// The play scene's moon: rises, rests at exactly `fullHeight` for a while (the stage
// flow calls it full only at that height), sets, and waits below the hills.
// Positions are written absolutely so the resting height is exact, not a sum of steps.
class MoonPath : public Component {
public:
    float x = 9;
    float lowHeight = -9;
    float fullHeight = PlayMode::fullMoonHeight;
    float riseSeconds = 25;
    float fullSeconds = 20;
    float setSeconds = 25;
    float hiddenSeconds = 50;
    float phaseTime = 0;  // seconds into the cycle; a scene can start part-way

    float CycleSeconds() const { return riseSeconds + fullSeconds + setSeconds + hiddenSeconds; }

protected:
    void Update() override;
};
