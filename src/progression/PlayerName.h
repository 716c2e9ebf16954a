#pragma once
#include <string>
#include <string_view>

// The rules for a player's name wherever it comes from (the name field, the command
// line, a settings file edited by hand), checked code point by code point: valid UTF-8
// (no overlong forms, surrogates or code points past U+10FFFF), no C0 or C1 control
// characters, no invisible or text-turning format marks, no surrounding spaces of any
// kind, at most `kMaxLength` characters, so it always fits its label. A name with
// nothing visible left is empty.
namespace PlayerName {
inline constexpr int kMaxLength = 16;
// The name made to follow the rules; one log line when that changed it.
std::string Clean(std::string_view raw);
}  // namespace PlayerName
