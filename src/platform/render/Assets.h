#pragma once
#include <string>
#include <string_view>

// Where the game's art and sound live: $SKYBOLT_ASSETS when set, else the
// assets folder of the source tree the program was built from.
class Assets {
public:
    static std::string Directory();
    // `relative` is a path under the assets folder, e.g. "sprites/ship.svg".
    static std::string Path(std::string_view relative);
};
