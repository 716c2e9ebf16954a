/*
 * Keeps one report of memory and object counts per hour of the time it is given.
 */
#include "app/HourlyFigures.h"

#include "platform/core/Engine.h"
#include "platform/services/MemoryUse.h"

void HourlyFigures::Update(double seconds, const Engine& engine) {
    // The list's length is the clock: with two hours stored, the next sample waits for 10800
    // seconds.
    if (seconds < 3600.0 * static_cast<double>(hours.size() + 1)) return;
    Report hour;
    hour.Set("hour", static_cast<int>(hours.size() + 1));
    hour.Set("residentKb", MemoryUse::ResidentKb());
    hour.Set("peakResidentKb", MemoryUse::PeakResidentKb());
    hour.Set("objects", static_cast<long long>(engine.ObjectCount()));
    hour.Set("spawned", static_cast<long long>(engine.SpawnCount()));
    hours.push_back(std::move(hour));
}
