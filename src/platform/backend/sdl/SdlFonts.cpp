#include "platform/backend/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

namespace {
std::string FindFont(FcConfig* config, const char* pattern) {
    std::string path;
    if (!config) return path;
    if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern))) {
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, query, &result)) {
            FcChar8* file = nullptr;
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
    FcConfig* config = FcInitLoadConfigAndFonts();
    regular = FindFont(config, "DejaVu Sans");
    bold = FindFont(config, "DejaVu Sans:bold");
    if (config) FcConfigDestroy(config);
}
