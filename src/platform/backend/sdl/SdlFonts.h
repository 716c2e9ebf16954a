#pragma once
#include <string>

// The system's DejaVu Sans (regular and bold), for when the assets carry no fonts:
// the desktop asks fontconfig; the page has no system fonts (its build packs them
// with the assets). Each path is empty when that face is missing.
void FindSystemFonts(std::string& regular, std::string& bold);
// What the player can do about missing fonts, for the log line.
extern const char* const kGameFontsHint;
