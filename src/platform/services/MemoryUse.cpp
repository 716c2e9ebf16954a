/*
 * Reads the process's memory figures from Linux's /proc/self/status, opening it afresh on each
 * call.
 */
#include "platform/services/MemoryUse.h"

#include <cstdio>
#include <cstring>

namespace {
// A "Name:   1234 kB" line of /proc/self/status.
long long StatusKb(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long long kb = 0;
    const std::size_t length = std::strlen(name);
    // The colon test rejects longer names that merely begin with this one. With no matching line,
    // kb stays 0.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}
}  // namespace

long long MemoryUse::ResidentKb() { return StatusKb("VmRSS"); }

long long MemoryUse::PeakResidentKb() { return StatusKb("VmHWM"); }
