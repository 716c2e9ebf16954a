#include "progression/PlayerName.h"

#include "platform/core/Log.h"

namespace {
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the UTF-8 sequence starting at s[i] and moves i past it. A byte that does not
// start a well-formed sequence (stray, cut off, overlong, a surrogate, past U+10FFFF)
// yields kInvalid and is skipped alone.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return kInvalid;
    }
    char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b >> 6) != 0x2) {
            ++i;
            return kInvalid;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return kInvalid;
    }
    i += n;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// C0, DEL and C1 controls.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Spaces of every width, the no-break ones included: a name is trimmed of them as of ' '.
bool IsSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Invisible marks that could hide a name or turn the text around it: dropped.
bool IsHiddenFormat(char32_t c) {
    return c == 0xAD || c == 0x200B || (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// Joiners and variation selectors shape the character before them; alone they show nothing.
bool IsShaping(char32_t c) {
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}
}  // namespace

std::string PlayerName::Clean(std::string_view raw) {
    // Code points kept, spaces made plain; trimmed afterwards.
    std::u32string kept;
    bool visible = false;
    std::size_t leadingSpaces = 0;
    // Past the limit nothing more is kept, so a megabyte of name costs no more than a short one.
    for (std::size_t i = 0; i < raw.size() && kept.size() < leadingSpaces + kMaxLength;) {
        const char32_t c = Decode(raw, i);
        if (c == kInvalid || IsControl(c) || IsHiddenFormat(c)) continue;
        if (IsSpace(c)) {
            if (kept.size() == leadingSpaces) ++leadingSpaces;
            kept += U' ';
            continue;
        }
        visible = visible || !IsShaping(c);
        kept += c;
    }
    std::string out;
    if (visible) {
        const auto first = kept.find_first_not_of(U' ');
        const auto last = kept.find_last_not_of(U' ');
        std::u32string_view name = std::u32string_view(kept).substr(first, last - first + 1);
        if (name.size() > static_cast<std::size_t>(kMaxLength)) name = name.substr(0, kMaxLength);
        out.reserve(name.size() * 4);
        for (const char32_t c : name) Encode(c, out);
        // A cut can leave trailing spaces.
        out.erase(out.find_last_not_of(' ') + 1);
    }
    if (out != raw)
        Log::Write("Player name adjusted to \"" + out + "\" (names are up to 16 plain characters)");
    return out;
}
