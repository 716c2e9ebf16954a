// The input-script reader over any bytes: it never crashes, a script it takes has its events
// in time order at finite times, and a script it refuses gets a short message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty() || error.size() > 300 || !script.Events().empty()) __builtin_trap();
        return 0;
    }
    double last = 0;
    for (const auto& e : script.Events()) {
        if (!std::isfinite(e.time) || e.time < last) __builtin_trap();
        if (e.hasPosition && !(std::isfinite(e.position.x) && std::isfinite(e.position.y))) __builtin_trap();
        last = e.time;
    }
    return 0;
}
