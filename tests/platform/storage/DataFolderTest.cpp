/*
 * Checks where the data folder lies, first by working the path out from two strings passed in,
 * then through an override that holds for the whole process. The override is set, used and cleared
 * in one test, and that order matters because whatever is set last stays in force.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace {
TEST(DataFolderTest, FollowsTheXdgRule) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A slash at the end is dropped before joining, so "/data/" gives "/data/skybolt", and a home
    // of "/" gives one leading slash, not two.
    const Case cases[] = {
        {"/data", "/home/ace", "/data/skybolt"},
        {"/data/", "/home/ace", "/data/skybolt"},
        {nullptr, "/home/ace", "/home/ace/.local/share/skybolt"},
        {"", "/home/ace/", "/home/ace/.local/share/skybolt"},
        {"relative/data", "/home/ace", "/home/ace/.local/share/skybolt"},  // the XDG rules ignore it
        {nullptr, "/", "/.local/share/skybolt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + c.home);
        EXPECT_EQ(DataFolder::Resolve(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(DataFolderTest, AnOverrideMovesItAndIsMadeOnDemand) {
    TempFolder temp;
    const std::string wanted = temp.File("nested/data");
    DataFolder::SetOverride(wanted + "/");
    EXPECT_EQ(DataFolder::Path(), wanted);
    EXPECT_EQ(DataFolder::File("settings.sqlite"), wanted + "/settings.sqlite");
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_TRUE(DataFolder::Ensure());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));

    // A relative override is fixed against the current folder at once.
    DataFolder::SetOverride("some/relative");
    EXPECT_EQ(DataFolder::Path(), (std::filesystem::current_path() / "some/relative").string());

    // An empty override brings the environment rule back; without this call the relative folder
    // would stay in force for later tests in the process.
    DataFolder::SetOverride("");
    EXPECT_EQ(DataFolder::Path(), DataFolder::Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}
}  // namespace
