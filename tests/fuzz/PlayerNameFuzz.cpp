// The name cleaner over any bytes: what it gives back is valid UTF-8 of at most 16 code
// points, without controls or surrounding spaces, and cleaning it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "progression/PlayerName.h"

namespace {
// Code points of valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF), or -1.
int CountCodePoints(std::string_view s) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size()) return -1;
        char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b >> 6) != 0x2) return -1;
            v = (v << 6) | (b & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < kSmallest[n] || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return -1;
        if (v < 0x20 || (v >= 0x7F && v <= 0x9F)) return -1;
        i += n;
    }
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    const std::string name = PlayerName::Clean(std::string_view(reinterpret_cast<const char*>(data), size));
    const int points = CountCodePoints(name);
    if (points < 0 || points > PlayerName::kMaxLength) __builtin_trap();
    if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) __builtin_trap();
    if (PlayerName::Clean(name) != name) __builtin_trap();
    return 0;
}
