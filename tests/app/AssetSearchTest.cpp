/*
 * Checks how the program finds its asset folder: the order of the candidates, what makes a folder
 * acceptable, and the message when none is. The order and message tests work on plain strings,
 * while the middle one builds real folders and switches the process-wide asset directory, which it
 * has to put back.
 */
#include "app/AssetSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"

namespace fs = std::filesystem;

TEST(AssetSearchTest, TheFoldersAreTriedInTheirOrder) {
    const auto all = AssetCandidates("", "/env/assets", "/opt/skybolt/bin/");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], "/env/assets");
    EXPECT_EQ(all[1], "/opt/skybolt/bin/assets");
    // Normalised before comparing, so the test accepts a path that climbs out of bin with "..".
    EXPECT_EQ(fs::path(all[2]).lexically_normal(), fs::path("/opt/skybolt/share/skybolt"));
    EXPECT_EQ(all[3], Assets::BuildTreeFolder());

    // Without the variable or a known program folder those are left out.
    const auto bare = AssetCandidates("", "", "");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0], Assets::BuildTreeFolder());

    // A folder named on the command line is the only one.
    EXPECT_EQ(AssetCandidates("/mine", "/env/assets", "/opt/skybolt/bin/"),
              std::vector<std::string>{"/mine"});
}

TEST(AssetSearchTest, AFolderCountsOnlyWithSpritesAndSounds) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("skybolt-asset-search-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "half" / "sprites");
    fs::create_directories(root / "whole" / "sprites");
    fs::create_directories(root / "whole" / "sounds");
    std::ofstream(root / "file") << "not a folder";
    EXPECT_FALSE(Assets::IsAssetFolder((root / "half").string()));
    EXPECT_FALSE(Assets::IsAssetFolder((root / "file").string()));
    EXPECT_FALSE(Assets::IsAssetFolder(""));
    EXPECT_TRUE(Assets::IsAssetFolder((root / "whole").string()));

    // Locate changes the directory for the whole process, so the old one is remembered here and
    // restored through Use.
    const std::string previous = Assets::Directory();
    // Locate has to pass over a missing folder and an incomplete one before it takes the third.
    // The slash added to that one must be gone from Directory, or the paths built on it would
    // differ.
    EXPECT_TRUE(Assets::Locate(
        {(root / "none").string(), (root / "half").string(), (root / "whole").string() + "/"}));
    EXPECT_EQ(Assets::Directory(), (root / "whole").string());
    EXPECT_EQ(Assets::Path("sounds/Click.wav"), (root / "whole" / "sounds" / "Click.wav").string());
    EXPECT_FALSE(Assets::Locate({(root / "half").string()}));
    EXPECT_EQ(Assets::Directory(), (root / "whole").string()) << "a failed search keeps the folder in use";
    Assets::Use(previous);
    fs::remove_all(root);
}

TEST(AssetSearchTest, TheMessageNamesEveryFolderTried) {
    const std::string m = NoAssetsMessage({"/a", "/b/assets"});
    EXPECT_NE(m.find("/a"), std::string::npos);
    EXPECT_NE(m.find("/b/assets"), std::string::npos);
    EXPECT_NE(m.find("--assets"), std::string::npos);
    // The message has to stay a single line.
    EXPECT_EQ(m.find('\n'), std::string::npos);
}
