#pragma once
#include <string>

// The ad service's two game identifiers and test mode. They come from the
// environment (SKYBOLT_AD_GAME_ID_1, SKYBOLT_AD_GAME_ID_2, SKYBOLT_AD_TEST_MODE),
// with our own identifiers as the defaults, so a build never needs editing to change them.
namespace AdConfig {
std::string GameIdOne();
std::string GameIdTwo();
bool TestMode();
}  // namespace AdConfig
