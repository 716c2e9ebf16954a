#pragma once
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>

// `v` rounded to a whole number (halves away from zero) as text in `buf`: the bars,
// cooldowns and floating numbers write one every frame, so no string is made.
template <std::size_t N>
std::string_view WholeNumber(char (&buf)[N], float v) {
    const int n = std::snprintf(buf, N, "%lld", static_cast<long long>(std::llround(v)));
    return {buf, n > 0 ? static_cast<std::size_t>(n) : 0};
}
