#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "frontend/DesktopSettings.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/WindowFixture.h"

namespace fs = std::filesystem;

// The desktop's own keys and a controller, in a real window on the real scenes.
namespace {
class SdlDesktopTest : public WindowFixture {
protected:
    void SetUp() override {
        // A game hears its controllers only while it has the focus; windows of tests side
        // by side take it from each other.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        WindowFixture::SetUp();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
    GameController& Game() { return *GameController::instance; }
    // Through the countdown; a focus change from the display (it has no window manager to
    // settle it) may pause the run on the way, so such a pause is resumed.
    bool RunUntilReady() {
        return RunUntil(
            [&] {
                if (Game().gamePaused) Game().ui->ExitOptions();
                return Game().playerReady;
            },
            10);
    }
    Rigidbody& Body() { return *Game().player->GetComponent<Rigidbody>(); }
    // Holds a virtual pad's button for a frame, then lets go.
    void Press(int pad, PadButton b) {
        window->SetVirtualControllerButton(pad, b, true);
        Frames(1);
        window->SetVirtualControllerButton(pad, b, false);
        Frames(1);
    }
};

// (That an unplugged controller pauses the run is the play controls' rule, tested headless:
// here, windows of tests side by side take the focus from each other, which would pause too.)
TEST_F(SdlDesktopTest, APluggedInControllerPlaysAndUnpluggingItIsReported) {
    Load("StartPage");
    const int pad = window->AttachVirtualController();
    if (pad < 0) GTEST_SKIP() << "SDL made no virtual controller";
    Frames(2);
    ASSERT_EQ(window->ControllerCount(), 1) << "hot-plugged";
    Press(pad, PadButton::DpadDown);
    ASSERT_NE(engine->Ui().NavigationFocus(), nullptr);
    EXPECT_EQ(engine->Ui().NavigationFocus()->gameObject->Name(), "PlayButton")
        << "the first widget of the menu";

    settings->SetInt(StoredKeys::GameDifficulty, 1);
    Load("MainNewSet");
    ASSERT_TRUE(RunUntilReady());
    Frames(40);
    ASSERT_LT(Body().Velocity().y, 0);
    Press(pad, PadButton::A);
    EXPECT_GT(Body().Velocity().y, 0) << "A flies";
    Press(pad, PadButton::Start);
    EXPECT_TRUE(Game().gamePaused) << "Start pauses";
    Press(pad, PadButton::Start);
    EXPECT_FALSE(Game().gamePaused);

    window->DetachVirtualController(pad);
    Frames(1);
    EXPECT_TRUE(engine->Input().ControllerRemoved());
    EXPECT_EQ(window->ControllerCount(), 0);
    EXPECT_TRUE(Log::Contains("unplugged"));
    Frames(1);
    EXPECT_FALSE(engine->Input().ControllerRemoved()) << "reported once";
}

TEST_F(SdlDesktopTest, AMinimisedWindowPausesTheRunAndSleepsUntilItIsBack) {
    settings->SetInt(DesktopSettings::kPauseOnFocusLoss, 1);
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    Load("MainNewSet");
    ASSERT_TRUE(RunUntilReady());
    Game().ui->ExitOptions();  // in case a test beside this one took the focus
    Frames(1);
    window->PushMinimised(true);
    Frames(1);
    EXPECT_TRUE(window->Hidden());
    EXPECT_TRUE(Game().gamePaused) << "minimised is looked away";
    EXPECT_TRUE(Game().ui->optionsMenu->ActiveSelf());

    // Hidden, the program waits on the window's events instead of drawing frames.
    const auto start = std::chrono::steady_clock::now();
    window->WaitWhileHidden();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(waited, 0.3) << "it slept";
    EXPECT_TRUE(window->Hidden());
    window->PushMinimised(false);
    window->WaitWhileHidden();
    EXPECT_FALSE(window->Hidden());
    EXPECT_TRUE(Game().gamePaused) << "back, the run waits in the pause menu for the player";
}

TEST_F(SdlDesktopTest, F11AndAltEnterToggleFullScreenAndTheChoiceIsStored) {
    Load("StartPage");
    Frames(1);
    ASSERT_FALSE(window->Fullscreen());
    window->PushKey(Key::F11);
    Frames(2);
    if (!window->Fullscreen()) GTEST_SKIP() << "this display refuses full screen";
    EXPECT_EQ(settings->GetInt(SdlBackend::kFullscreenKey, -1), 1);
    window->PushKey(Key::Enter, true);
    Frames(2);
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(settings->GetInt(SdlBackend::kFullscreenKey, -1), 0);
    window->PushKey(Key::Enter);
    Frames(2);
    EXPECT_FALSE(window->Fullscreen()) << "Enter alone is the game's";
}

// The keyboard's F12 and a script's (an --input file's "key F12") take the same path.
TEST_F(SdlDesktopTest, F12SavesAScreenshotIntoTheDataFolderAndSaysWhere) {
    const fs::path data = fs::path(::testing::TempDir()) / ("skybolt-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    DataFolder::SetOverride(data.string());
    Load("StartPage");
    Frames(1);
    window->PushKey(Key::F12);
    Frames(1);
    window->PushKey(Key::F12);
    Frames(1);
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 key F12\n", error)) << error;
    engine->AddEventSource(&script);
    Frames(2);
    engine->RemoveEventSource(&script);
    int shots = 0;
    for (const auto& e : fs::directory_iterator(data))
        shots += e.path().extension() == ".png" && fs::file_size(e.path()) > 10000;
    EXPECT_EQ(shots, 3) << "three presses, three files";
    int lines = 0;
    for (const std::string& line : Log::Captured())
        lines += line.rfind("Screenshot saved to " + data.string(), 0) == 0;
    EXPECT_EQ(lines, 3);
    fs::remove_all(data);
}
}  // namespace
