/*
 * Finds no system fonts: both paths come back empty.
 */
#include "platform/backend/sdl/SdlFonts.h"

const char* const kGameFontsHint = "the page's build packs them under fonts/ in its assets";

void FindSystemFonts(std::string& regular, std::string& bold) {
    regular.clear();
    bold.clear();
}
