#include "progression/PlayerName.h"

#include "platform/core/Log.h"

namespace {
// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
    if (n == 2 && c < 0xC2) return 0;  // overlong
    return n;
}
}  // namespace

std::string PlayerName::Clean(std::string_view raw) {
    std::string out;
    out.reserve(raw.size() < 64 ? raw.size() : 64);
    int characters = 0;
    for (std::size_t i = 0; i < raw.size() && characters < kMaxLength;) {
        const std::size_t n = SequenceLength(raw, i);
        if (n == 0) {
            ++i;  // a stray byte: dropped
            continue;
        }
        const auto c = static_cast<unsigned char>(raw[i]);
        if (n > 1 || (c >= 0x20 && c != 0x7F)) {
            out.append(raw.substr(i, n));
            ++characters;
        }
        i += n;
    }
    const auto first = out.find_first_not_of(' ');
    out = first == std::string::npos ? std::string() : out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out != raw) Log::Write("Player name adjusted to \"" + out + "\" (names are up to 16 plain characters)");
    return out;
}
