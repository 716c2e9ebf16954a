#include "platform/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace NumberText {

namespace {
// `magnitude` is finite and positive; `roundTrips` says whether a text reads back as it.
template <class ReadsBack>
std::string ShortestOf(double magnitude, int maxDigits, ReadsBack roundTrips) {
    // The fewest significant digits that read back as the same value.
    char sci[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
        if (roundTrips(sci)) break;
    }
    // sci is "d.ddde±XX": split it into its digits and its exponent.
    const char* e = std::strchr(sci, 'e');
    std::string mantissa;
    for (const char* c = sci; c < e; ++c)
        if (*c != '.') mantissa += *c;
    const int exponent = std::atoi(e + 1);
    const int count = static_cast<int>(mantissa.size());

    std::string scientific = mantissa.substr(0, 1);
    if (count > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (count <= exponent + 1) {
        // A whole number: its exact digits are as short as the padded ones and closer.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        fixed = whole;
    } else {
        fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::string Special(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::signbit(value) ? "-0" : "0";
}
}  // namespace

std::string Shortest(float value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    const float magnitude = std::fabs(value);
    return (std::signbit(value) ? "-" : "") + ShortestOf(magnitude, 9, [magnitude](const char* t) {
               return std::strtof(t, nullptr) == magnitude;
           });
}

std::string Shortest(double value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    const double magnitude = std::fabs(value);
    return (std::signbit(value) ? "-" : "") + ShortestOf(magnitude, 17, [magnitude](const char* t) {
               return std::strtod(t, nullptr) == magnitude;
           });
}

bool ParseDouble(std::string_view text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    const char first = text.front();
    if (first != '-' && first != '.' && (first < '0' || first > '9')) return false;
    if (text.find_first_of("xXpP") != std::string_view::npos) return false;
    char buf[65];
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(buf, &end);
    if (end != buf + text.size() || !std::isfinite(v)) return false;
    if (errno == ERANGE && v == 0) return false;  // too small to hold, as from_chars says too
    out = v;
    return true;
}

}  // namespace NumberText
