/*
 * Looks up file paths for a regular and a bold font, trying a fixed folder first and fontconfig
 * second. The fixed folder is skipped when the environment names a fontconfig setup, and its
 * result counts only if both faces are there. Otherwise both paths are taken from one fontconfig
 * configuration, loaded for the lookup and released after it.
 */
#include "platform/backend/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
// Where fonts-dejavu-core puts the faces: finding them there spares loading fontconfig's
// whole configuration, a good part of the start-up.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The error_code overload keeps a failed file check from throwing; it then counts as not found.
std::string Existing(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string FindFont(FcConfig* config, const char* pattern) {
    std::string path;
    if (!config) return path;
    if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern))) {
        // Both substitutions must precede FcFontMatch, which expects a completed query and returns
        // the closest font.
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, query, &result)) {
            FcChar8* file = nullptr;
            // `file` points into `match`, so the path is copied before `match` is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(query);
    }
    return path;
}
}  // namespace

const char* const kGameFontsHint = "install fonts-dejavu-core";

void FindSystemFonts(std::string& regular, std::string& bold) {
    // A fontconfig set up by hand has the last word.
    const bool ownConfig = std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH");
    if (!ownConfig) {
        regular = Existing(std::string(kDejaVuFolder) + "DejaVuSans.ttf");
        bold = Existing(std::string(kDejaVuFolder) + "DejaVuSans-Bold.ttf");
        // If just one face was found, fontconfig overwrites both.
        if (!regular.empty() && !bold.empty()) return;
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    regular = FindFont(config, "DejaVu Sans");
    bold = FindFont(config, "DejaVu Sans:bold");
    if (config) FcConfigDestroy(config);
}
