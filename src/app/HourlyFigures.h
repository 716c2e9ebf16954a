#pragma once
#include <vector>

#include "platform/core/Report.h"

class Engine;

// What a long run looks like hour by hour of game time: memory and the number of scene
// objects, so a soak shows that neither grows. Sampled once at each whole hour.
class HourlyFigures {
public:
    void Update(double seconds, const Engine& engine);
    std::vector<Report> ToReports() const { return hours; }

private:
    std::vector<Report> hours;
};
