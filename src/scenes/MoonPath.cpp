/*
 * Moves the moon through its cycle by taking each part's length off the phase time until the
 * current part is found.
 */
#include "scenes/MoonPath.h"

#include <cmath>

#include "platform/core/Time.h"

void MoonPath::Update() {
    Component::Update();
    phaseTime = std::fmod(phaseTime + Time::DeltaTime(), CycleSeconds());
    // Kept when no branch below matches, which is the hidden part of the cycle.
    float y = lowHeight;
    float t = phaseTime;
    if (t < riseSeconds) {
        const float k = t / riseSeconds;
        y = lowHeight + (fullHeight - lowHeight) * (1 - (1 - k) * (1 - k));  // slows as it nears the top
    } else if ((t -= riseSeconds) < fullSeconds) {
        y = fullHeight;
    } else if ((t -= fullSeconds) < setSeconds) {
        const float k = t / setSeconds;
        y = fullHeight + (lowHeight - fullHeight) * k * k;
    }
    transform().SetLocalPosition({x, y, 0});
}
