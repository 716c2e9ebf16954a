/*
 * Reads each setting from the environment and treats an empty variable like an unset one. Test
 * mode is therefore on unless its variable is exactly "0".
 */
#include "frontend/AdConfig.h"

#include <cstdlib>

namespace {
std::string FromEnv(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

std::string AdConfig::GameIdOne() { return FromEnv("SKYBOLT_AD_GAME_ID_1", "4120512"); }
std::string AdConfig::GameIdTwo() { return FromEnv("SKYBOLT_AD_GAME_ID_2", "4120513"); }
bool AdConfig::TestMode() { return FromEnv("SKYBOLT_AD_TEST_MODE", "1") != "0"; }
