#pragma once
#include <string>

// Where the game's fonts (DejaVu Sans, regular and bold) are. The desktop asks
// fontconfig; the browser build has them packed with its assets. Each path is empty
// when that face is missing.
void FindGameFonts(std::string& regular, std::string& bold);
// What the player can do about missing fonts, for the log line.
extern const char* const kGameFontsHint;
