#pragma once
#include <string>
#include <string_view>

// The rules for a player's name wherever it comes from (the name field, the command
// line, a settings file edited by hand): valid UTF-8, no control characters, no
// surrounding spaces, at most `kMaxLength` characters, so it always fits its label.
namespace PlayerName {
inline constexpr int kMaxLength = 16;
// The name made to follow the rules; one log line when that changed it.
std::string Clean(std::string_view raw);
}  // namespace PlayerName
