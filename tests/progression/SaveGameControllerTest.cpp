#include "progression/SaveGameController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/GameController.h"
#include "platform/storage/DataFolder.h"
#include "player/Player.h"
#include "progression/SaveSystem.h"
#include "progression/StoredKeys.h"
#include "platform/services/App.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
class SaveGameControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        data = fs::path(::testing::TempDir()) / ("skybolt_save_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data.string() + "Saves");
        DataFolder::SetOverride(data.string());
        App::SetDebug(true);  // the save-file keys are developers' keys
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        Load("MainNewSet");
        Frames(1);
        GameController::instance->player->isImmune = false;
    }
    void TearDown() override {
        fs::remove_all(data.string() + "Saves");
        DataFolder::SetOverride("");
        App::SetDebug(false);
        SceneFixture::TearDown();
    }
    Player& Pilot() { return *GameController::instance->player; }
    fs::path SaveFile() const { return data.string() + "Saves/save.txt"; }
    fs::path data;
};

TEST_F(SaveGameControllerTest, TheFolderExistsFromTheStartEvenWithoutASave) {
    EXPECT_TRUE(fs::is_directory(data.string() + "Saves"));
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveGameControllerTest, WithoutDebugTheKeysAreAPlayersAndDoNothing) {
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

TEST_F(SaveGameControllerTest, SaveThenLoadAfterDamageBringsTheHealthBack) {
    Pilot().SetCurrentHealth(73.5f);
    FrameWithKey(Key::S);
    EXPECT_TRUE(Log::Contains("Saved"));
    std::ifstream in(SaveFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    const char* files[] = {"not json at all", "{\"currentHealth\":\"lots\"}", "{}", "{\"currentHealth\":1e999}"};
    for (const char* content : files) {
        std::ofstream(SaveFile()) << content;
        Pilot().SetCurrentHealth(42);
        FrameWithKey(Key::L);
        EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 42) << content;
    }
    EXPECT_TRUE(Log::Contains("nothing loaded"));
}

TEST_F(SaveGameControllerTest, AWholeNumberIsReadAsWellAsAFraction) {
    std::ofstream(SaveFile()) << "{\"currentHealth\":100.0}";
    FrameWithKey(Key::L);
    EXPECT_FLOAT_EQ(Pilot().CurrentHealth(), 100);
}
}  // namespace
