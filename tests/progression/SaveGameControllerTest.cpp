/*
 * Presses the save, load and delete keys on the real play scene and checks the file on disk, the
 * pilot's health and the log lines together. Each test gets its own data folder, set before the
 * scene loads because the scene prepares its save folder as it starts. Health is changed between
 * key presses, so a load that took effect can be told from one that was refused. Several tests
 * write the save file by hand, or load the scene again to stand for a new launch.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "platform/services/App.h"
#include "platform/storage/DataFolder.h"
#include "player/Player.h"
#include "progression/SaveGameController.h"
#include "progression/SaveSystem.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
class SaveGameControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The process id and the test name keep runs side by side, and tests after each other, out
        // of one another's files.
        data = fs::path(::testing::TempDir()) /
               ("skybolt_save_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        // Without a path separator this is a folder beside the data folder, the place an earlier
        // save folder is moved from, so it needs its own clean-up.
        fs::remove_all(data.string() + "Saves");
        DataFolder::SetOverride(data.string());
        App::SetDebug(true);  // the save-file keys are developers' keys
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        Load("MainNewSet");
        Frames(1);
        GameController::instance->player->isImmune = false;
    }
    void TearDown() override {
        // One test takes write permission off the folder. It must come back first, or the files
        // inside could not be removed; the error code keeps a missing folder from throwing here.
        fs::permissions(SaveFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(data);
        fs::remove_all(data.string() + "Saves");
        DataFolder::SetOverride("");
        App::SetDebug(false);
        SceneFixture::TearDown();
    }
    // The log holds exactly this line.
    static bool Said(const std::string& line) {
        // Compares whole lines, so a longer message that merely contains "Load" does not count as
        // one.
        const auto& lines = Log::Captured();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    Player& Pilot() { return *GameController::instance->player; }
    fs::path SaveFolder() const { return data / "Saves"; }
    fs::path SaveFile() const { return SaveFolder() / "save.txt"; }
    // Starts the play scene again, as the next launch would.
    void Relaunch() {
        Load("MainNewSet");
        Frames(1);
    }
    fs::path data;
    std::error_code ignored;
};

TEST_F(SaveGameControllerTest, TheFolderIsInsideTheDataFolderFromTheStartEvenWithoutASave) {
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
    EXPECT_FALSE(fs::exists(data.string() + "Saves"));
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveGameControllerTest, WithoutDebugTheKeysAreAPlayersAndDoNothing) {
    // Switched off after the scene has loaded, so the flag has to matter when a key is pressed and
    // not just at the start of the scene.
    App::SetDebug(false);
    Pilot().SetCurrentHealth(73.5f);
    FrameWithKey(Key::S);
    FrameWithKey(Key::L);
    FrameWithKey(Key::D);
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_FALSE(Log::Contains("Saved"));
    EXPECT_FALSE(Log::Contains("No Save"));
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 73.5f);
}

TEST_F(SaveGameControllerTest, AnEarlierSaveFolderBesideTheDataFolderIsMovedInsideOnce) {
    // The load in SetUp has already made the inner folder, and while it exists nothing is moved.
    fs::remove_all(SaveFolder());
    fs::create_directories(data.string() + "Saves");
    std::ofstream(data.string() + "Saves/save.txt") << "{\"currentHealth\":61}";
    Relaunch();
    EXPECT_FALSE(fs::exists(data.string() + "Saves"));
    EXPECT_TRUE(Log::Contains("Moved the save folder"));
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 61);

    // With both present, the one inside wins and the other is left alone.
    fs::create_directories(data.string() + "Saves");
    // The two files hold different healths, 5 outside and 61 inside, so the load below shows which
    // one was read.
    std::ofstream(data.string() + "Saves/save.txt") << "{\"currentHealth\":5}";
    Relaunch();
    EXPECT_TRUE(fs::exists(data.string() + "Saves/save.txt"));
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 61);
}

TEST_F(SaveGameControllerTest, TemporariesOfKilledSavesAreRemovedAtTheNextStart) {
    // A finished save has to be there to prove that the clean-up spares it.
    FrameWithKey(Key::S);
    // Process ids that no longer run: far above any pid_max.
    for (const std::string& pid :
         {std::string("99999991"), std::string("99999992"), std::to_string(::getpid())})
        std::ofstream(SaveFolder() / ("save.txt.tmp-" + pid)) << "{\"currentHe";
    // Process 1 is running, so its temporary file may still be in use and must stay.
    std::ofstream(SaveFolder() / "save.txt.tmp-1") << "pid 1 runs";
    std::ofstream(SaveFolder() / "notes.txt") << "not ours";
    Relaunch();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(SaveFolder())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "save.txt", "save.txt.tmp-1"}));
    // The three are the two dead process ids and this process's own, which counts as a leftover at
    // a start even though the process runs.
    EXPECT_TRUE(Log::Contains("Removed 3 unfinished temporary file(s)"));
}

TEST_F(SaveGameControllerTest, SaveThenLoadAfterDamageBringsTheHealthBack) {
    Pilot().SetCurrentHealth(73.5f);
    FrameWithKey(Key::S);
    EXPECT_TRUE(Log::Contains("Saved"));
    std::ifstream in(SaveFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 73.5 has an exact binary form, so the text can be compared to the letter without rounding
    // digits.
    EXPECT_EQ(text, "{\"currentHealth\":73.5}");
    Pilot().SetCurrentHealth(20);
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 73.5f);
    EXPECT_TRUE(Log::Contains("Load"));
}

TEST_F(SaveGameControllerTest, LoadWithoutAFileAndDeleteTwiceOnlyLog) {
    Pilot().SetCurrentHealth(60);
    FrameWithKey(Key::L);
    EXPECT_TRUE(Log::Contains("No Save"));
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 60);
    FrameWithKey(Key::S);
    FrameWithKey(Key::D);
    EXPECT_TRUE(Log::Contains("Save Deleted"));
    FrameWithKey(Key::D);
    EXPECT_TRUE(Log::Contains("No save found"));
}

TEST_F(SaveGameControllerTest, ABrokenSaveFileIsReportedAndLeavesTheHealthAlone) {
    // Four ways to fail: no JSON, a value of the wrong type, a missing key, and 1e999, which is
    // well-formed JSON but too large for a double.
    const char* files[] = {"not json at all", "{\"currentHealth\":\"lots\"}", "{}",
                           "{\"currentHealth\":1e999}"};
    for (const char* content : files) {
        std::ofstream(SaveFile()) << content;
        Pilot().SetCurrentHealth(42);
        FrameWithKey(Key::L);
        EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 42) << content;
    }
    EXPECT_TRUE(Log::Contains("nothing loaded"));
}

TEST_F(SaveGameControllerTest, AHealthOutsideThePilotsRangeIsRefusedLikeABrokenFile) {
    // Taken from the pilot so the cases follow its real maximum. The accepted range is above 0 up
    // to and including the maximum: with a maximum of 100, 100 and 0.5 load, while 101, 0 and -0.0
    // are refused.
    const float most = Pilot().MaxHealth();
    const struct {
        std::string health;
        bool taken;
    } cases[] = {
        {"1e30", false},
        {"-50", false},
        {"0", false},
        {"-0.0", false},
        {std::to_string(most + 1), false},
        {std::to_string(most), true},
        {"0.5", true},
        {"1", true},
    };
    for (const auto& c : cases) {
        std::ofstream(SaveFile()) << "{\"currentHealth\":" << c.health << "}";
        Pilot().SetCurrentHealth(42);
        Log::StartCapture();
        FrameWithKey(Key::L);
        if (c.taken) {
            EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), std::stof(c.health)) << c.health;
            EXPECT_TRUE(Said("Load")) << c.health;
        } else {
            EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 42) << c.health;
            EXPECT_TRUE(Log::Contains("holds a health outside")) << c.health;
            EXPECT_FALSE(Said("Load")) << c.health;
        }
    }
}

TEST_F(SaveGameControllerTest, ASaveThatCannotBeWrittenSaysSoAndNeverSaved) {
    Pilot().SetCurrentHealth(80);
    FrameWithKey(Key::S);
    fs::remove(SaveFile());
    // A folder that is not empty can be neither replaced by a file nor taken away by a plain
    // remove, so saving, loading and deleting must all fail on it.
    fs::create_directories(SaveFile() / "inside");  // a folder in the file's place
    Pilot().SetCurrentHealth(30);
    // Starts the log afresh, since the successful save above has already written "Saved".
    Log::StartCapture();
    FrameWithKey(Key::S);
    EXPECT_TRUE(Log::Contains("Not saved"));
    EXPECT_FALSE(Said("Saved"));
    EXPECT_TRUE(fs::is_directory(SaveFile()));
    // Loading and deleting leave it too, each with its own line.
    FrameWithKey(Key::L);
    EXPECT_TRUE(Log::Contains("Cannot read"));
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 30);
    FrameWithKey(Key::D);
    EXPECT_TRUE(Log::Contains("Cannot delete"));
    EXPECT_FALSE(Said("Save Deleted"));
    EXPECT_TRUE(fs::is_directory(SaveFile() / "inside"));

    // Permission bits do not hold root back, so the rest could not fail as it should; the checks
    // above have run by then.
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    fs::remove_all(SaveFile());
    FrameWithKey(Key::S);
    // Without write permission no temporary file can be made in the folder, while the save already
    // there can still be read.
    fs::permissions(SaveFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    Pilot().SetCurrentHealth(10);
    Log::StartCapture();
    FrameWithKey(Key::S);
    EXPECT_TRUE(Log::Contains("Not saved"));
    EXPECT_FALSE(Said("Saved"));
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 30) << "the earlier save is whole";
}

TEST_F(SaveGameControllerTest, SaveFilesOfTheWrongSizeOrShapeAreNotSaves) {
    // The string with the explicit length keeps 24 bytes: 20 of valid JSON, a zero byte and "gar".
    // A reader that stopped at the zero byte would take it for a good save of 73. The one padded
    // with spaces is valid JSON too, but 20 bytes over the size limit, and the last is over a
    // million unclosed braces, which a parser that recursed without a limit could not survive.
    const std::string files[] = {
        "",
        "[73]",
        "73",
        "{\"currentHealth\":[73]}",
        "{\"currentHealth\":null}",
        "{\"currentHealth\":73",
        std::string("{\"currentHealth\":73}\0garbage", 24),
        "{\"currentHealth\":73}" + std::string(SaveSystem::kMaxFileBytes, ' '),
        std::string(1 << 20, '{'),
    };
    for (const std::string& content : files) {
        std::ofstream(SaveFile(), std::ios::binary) << content;
        Pilot().SetCurrentHealth(42);
        Log::StartCapture();
        FrameWithKey(Key::L);
        EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 42) << content.substr(0, 40);
        EXPECT_FALSE(Said("Load")) << content.substr(0, 40);
        EXPECT_FALSE(Log::Captured().empty()) << content.substr(0, 40);
    }
}

TEST_F(SaveGameControllerTest, SaveLoadAndDeleteInOneFrameRunInThatOrder) {
    struct Keys : EventSource {
        void Poll(InputSystem& in) override {
            // Pressed in the reverse of the expected order, so the order in the log cannot come
            // from the order of the presses.
            in.PressKey(Key::D);
            in.PressKey(Key::L);
            in.PressKey(Key::S);
        }
    } all;
    Pilot().SetCurrentHealth(64);
    engine->AddEventSource(&all);
    Frames(1);
    // The source is a local of this test and must be taken off the engine before it goes out of
    // scope.
    engine->RemoveEventSource(&all);
    const auto& lines = Log::Captured();
    const auto saved = std::find(lines.begin(), lines.end(), "Saved");
    const auto loaded = std::find(lines.begin(), lines.end(), "Load");
    const auto deleted = std::find(lines.begin(), lines.end(), "Save Deleted");
    // Checking this one is enough: a missing "Saved" or "Load" would also be the end iterator, and
    // one of the two comparisons below would then fail.
    ASSERT_NE(deleted, lines.end());
    EXPECT_LT(saved, loaded);
    EXPECT_LT(loaded, deleted);
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 64);
}

TEST_F(SaveGameControllerTest, AWholeNumberIsReadAsWellAsAFraction) {
    std::ofstream(SaveFile()) << "{\"currentHealth\":100.0}";
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 100);
}
}  // namespace
