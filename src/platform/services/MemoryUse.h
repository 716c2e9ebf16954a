#pragma once

// The process's memory as the system counts it, for soak runs: resident set now and at its
// highest so far, in kilobytes; 0 where the system does not say.
class MemoryUse {
public:
    static long long ResidentKb();
    static long long PeakResidentKb();
};
