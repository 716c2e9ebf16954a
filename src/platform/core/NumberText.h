#pragma once
#include <string>
#include <string_view>

// Decimal text for real numbers, the same on every standard library (some lack the
// floating-point std::to_chars and std::from_chars).
namespace NumberText {
// The shortest text that reads back as the same float, fixed or scientific, whichever
// is shorter ("12.5", "300", "1e+06", "0.1"), as std::to_chars writes it.
std::string Shortest(float value);
// The same for a double: the shortest text that reads back as the same double.
std::string Shortest(double value);
// The whole of `text` as a finite number ("12", "-0.5", "1e3"); false for anything else,
// including leading spaces, a leading '+', hexadecimal, infinities and NaN.
bool ParseDouble(std::string_view text, double& out);
}  // namespace NumberText
