#pragma once
#include <string>
#include <string_view>
#include <vector>

// Where the game's art, sound and fonts live. The program picks the folder once at
// start from the places it knows (Locate); until then, and in tests, it is
// $SKYBOLT_ASSETS when that holds assets, else the source tree's assets folder.
class Assets {
public:
    // A folder holds the game's assets when it has both sprites/ and sounds/.
    static bool IsAssetFolder(const std::string& folder);
    // The first of `candidates` that holds assets becomes the folder; false when none does.
    static bool Locate(const std::vector<std::string>& candidates);
    // Sets the folder outright, checked or not (tests); empty goes back to the default.
    static void Use(std::string folder);
    static const std::string& Directory();
    // `relative` is a path under the assets folder, e.g. "sprites/ship.svg".
    static std::string Path(std::string_view relative);
    // The source tree's assets folder, compiled in.
    static const char* BuildTreeFolder();
};
