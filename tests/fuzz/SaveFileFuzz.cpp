// The save-file reader over any bytes: it never crashes, and whatever it accepts is a health
// a living pilot can have that reads back the same once written again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "progression/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    constexpr float kMaxHealth = 100;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto health = SaveRecord::Read(text, kMaxHealth, problem);
    if (!health) {
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    if (!(*health > 0 && *health <= kMaxHealth)) __builtin_trap();
    const auto again = SaveRecord::Read(SaveRecord::Write(*health), kMaxHealth, problem);
    if (!again || *again != *health) __builtin_trap();
    return 0;
}
