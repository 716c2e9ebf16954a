#pragma once
#include <optional>
#include <string>
#include <string_view>

// The save file's text and the health it holds: one JSON object whose one member,
// "currentHealth", is a number. Reading is strict, since the file can be anything a disk
// or a hand edit leaves: not JSON, another shape, a number a living pilot can't have.
namespace SaveRecord {
std::string Write(float currentHealth);
// The health when the text is a save whose health lies in (0, maxHealth]; otherwise none,
// with `problem` saying why in a few words.
std::optional<float> Read(std::string_view text, float maxHealth, std::string& problem);
}  // namespace SaveRecord
