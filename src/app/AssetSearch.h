#pragma once
#include <string>
#include <vector>

// The folders the program looks in for its assets, in order: the --assets option
// alone when given; else $SKYBOLT_ASSETS, "assets" beside the program, the install
// layout's data folder relative to the program, and the source tree it was built from.
std::vector<std::string> AssetCandidates(const std::string& option, const char* environment,
                                         const std::string& programFolder);
// The one line said when none of `tried` holds the assets.
std::string NoAssetsMessage(const std::vector<std::string>& tried);
