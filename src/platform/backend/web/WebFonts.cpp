#include <filesystem>
#include <system_error>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/render/Assets.h"

// The page has no fontconfig: the build packs the two faces, cut down to the
// characters the game and typed names use, with the other assets.
const char* const kGameFontsHint = "the build packs them under fonts/";

void FindGameFonts(std::string& regular, std::string& bold) {
    std::error_code ec;
    const std::string r = Assets::Path("fonts/DejaVuSans.ttf");
    const std::string b = Assets::Path("fonts/DejaVuSans-Bold.ttf");
    regular = std::filesystem::is_regular_file(r, ec) ? r : "";
    bold = std::filesystem::is_regular_file(b, ec) ? b : "";
}
