/*
 * Feeds simulated keys, pad buttons, pointer moves and focus reports into a running game and
 * checks what flying, firing, pausing and menu navigation make of them. Input enters through
 * FrameWith and its key and pad variants, and the outcome is read from the body's velocity, the
 * gun, the run statistics, the pause menu and the UI's navigation focus, sometimes after a few
 * further frames. Every test begins with Play(). Where the cause of a pause matters, a listener on
 * OptionsButton counts clicks, which tells a pause made through the button from one made by lost
 * focus.
 */
#include "frontend/DesktopSettings.h"
#include "frontend/PlayControls.h"
#include "platform/services/App.h"
#include "player/PlayerFixture.h"

namespace {
class PlayControlsTest : public PlayerFixture {
protected:
    bool Paused() { return Game().gamePaused; }
    bool MenuOpen() { return Game().ui->optionsMenu->ActiveSelf(); }
    // Lets 40 frames pass without input so that the body is sinking before a tap, and a later
    // upward velocity must come from that tap. A failed ASSERT_LT leaves only this helper; the
    // calling test goes on.
    void Fall() {
        Frames(40);
        ASSERT_LT(Body().Velocity().y, 0);
    }
};

TEST_F(PlayControlsTest, SpaceUpAndTheControllersAFlyAsATapDoes) {
    Play();
    const std::function<void(InputSystem&)> taps[] = {
        [](InputSystem& in) { in.PressKey(Key::Space); },
        [](InputSystem& in) { in.PressKey(Key::Up); },
        [](InputSystem& in) { in.PressPad(PadButton::A); },
    };
    for (const auto& tap : taps) {
        Fall();
        FrameWith(tap);
        Frames(2);
        EXPECT_GT(Body().Velocity().y, 0);
    }
    // With the mouse resting on the pause button a key still flies: a key has no place on screen.
    Fall();
    FrameWith([](InputSystem& in) {
        in.MovePointer({1228, 50});
        in.PressKey(Key::Space);
    });
    Frames(2);
    EXPECT_GT(Body().Velocity().y, 0);
    EXPECT_FALSE(Paused());
}

TEST_F(PlayControlsTest, FEnterXAndTheRightTriggerFireOnlyWhileTheGunIsUp) {
    Play();
    Gun().weaponDisabled = true;
    // The flag gets one frame to take effect before the key arrives, and likewise when it is
    // cleared below.
    Frames(1);
    FrameWithKey(Key::F);
    Frames(1);
    EXPECT_EQ(Stats().shotsFiredOneRun, 0) << "a lowered gun does not fire";
    Gun().weaponDisabled = false;
    Frames(1);
    ASSERT_TRUE(Gun().weaponUp);
    const std::function<void(InputSystem&)> shots[] = {
        [](InputSystem& in) { in.PressKey(Key::F); },
        [](InputSystem& in) { in.PressKey(Key::Enter); },
        [](InputSystem& in) { in.PressPad(PadButton::X); },
        [](InputSystem& in) { in.PressPad(PadButton::RightTrigger); },
    };
    int fired = 0;
    for (const auto& shot : shots) {
        // Ammo is read afresh before each shot, so every input must cost exactly one round
        // whatever the gun started with. The blocked shot above counted nothing, so the run's
        // total goes 1, 2, 3, 4.
        const int ammo = Gun().Ammo();
        FrameWith(shot);
        Frames(1);
        EXPECT_EQ(Gun().Ammo(), ammo - 1);
        EXPECT_EQ(Stats().shotsFiredOneRun, ++fired);
    }
}

TEST_F(PlayControlsTest, EscapePAndStartPauseThroughThePauseButtonAndCloseTheMenu) {
    Play();
    int clicks = 0;
    engine->Find("OptionsButton")->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    const struct {
        // Pause and resume are paired because they need not be the same button: Start opens the
        // menu, and either Start or B closes it.
        std::function<void(InputSystem&)> pause, resume;
    } cases[] = {
        {[](InputSystem& in) { in.PressKey(Key::Escape); },
         [](InputSystem& in) { in.PressKey(Key::Escape); }},
        {[](InputSystem& in) { in.PressKey(Key::P); }, [](InputSystem& in) { in.PressKey(Key::P); }},
        {[](InputSystem& in) { in.PressPad(PadButton::Start); },
         [](InputSystem& in) { in.PressPad(PadButton::Start); }},
        {[](InputSystem& in) { in.PressPad(PadButton::Start); },
         [](InputSystem& in) { in.PressPad(PadButton::B); }},
    };
    for (const auto& c : cases) {
        FrameWith(c.pause);
        EXPECT_TRUE(Paused());
        EXPECT_TRUE(MenuOpen());
        // The height is sampled after the pausing frame, so whatever movement that frame still
        // made does not count against the standstill.
        const float y = Y();
        Frames(30);
        EXPECT_FLOAT_EQ(Y(), y) << "the world stands still";
        FrameWith(c.resume);
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(MenuOpen());
    }
    // Four cases pause once each. If resuming also went through this button, the count would climb
    // towards 8.
    EXPECT_EQ(clicks, 4) << "every key pause was a press of the pause button";
}

TEST_F(PlayControlsTest, TheControllerMovesOverThePauseMenuOnlyAndAPressesTheChoice) {
    Play();
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(engine->Ui().NavigationFocus(), nullptr)
        << "no highlight in flight: the d-pad leaves the HUD alone";
    FrameWithPad(PadButton::Start);
    ASSERT_TRUE(MenuOpen());
    Frames(1);
    auto highlighted = [&]() -> GameObject* {
        Selectable* s = engine->Ui().NavigationFocus();
        return s ? s->gameObject : nullptr;
    };
    // Walks from the object itself up through its parents, so the menu and anything nested in it
    // at any depth count as inside; null gives false.
    auto inMenu = [&](const GameObject* o) {
        for (; o; o = o->Parent())
            if (o == Game().ui->optionsMenu.Get()) return true;
        return false;
    };
    bool resume = false;
    // Tries up to eight moves instead of relying on one layout of the buttons. The loop stops as
    // soon as ResumeButton is highlighted, since another move could take the highlight away and A
    // would then press something else.
    for (PadButton d : {PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadRight, PadButton::DpadUp,
                        PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadUp, PadButton::DpadDown}) {
        FrameWithPad(d);
        // Must be fatal: the next lines dereference the highlighted object.
        ASSERT_NE(highlighted(), nullptr);
        EXPECT_TRUE(inMenu(highlighted())) << highlighted()->Name() << " is not in the pause menu";
        if (highlighted()->Name() == "ResumeButton") {
            resume = true;
            break;
        }
    }
    ASSERT_TRUE(resume) << "the highlight reached Resume";
    FrameWithPad(PadButton::A);
    EXPECT_FALSE(Paused()) << "A pressed Resume";
    EXPECT_FALSE(MenuOpen());
    Frames(2);
    EXPECT_EQ(engine->Ui().NavigationFocus(), nullptr);
}

TEST_F(PlayControlsTest, LookingAwayPausesWithoutAnAdUnlessTurnedOff) {
    Play();
    int clicks = 0;
    engine->Find("OptionsButton")->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    FrameWith([](InputSystem& in) { in.ReportFocusLost(); });
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(clicks, 0) << "looking away is no pause-button occasion";
    // Resumes play so that the next report meets a running game and not one already paused.
    FrameWithKey(Key::Escape);
    ASSERT_FALSE(Paused());

    FrameWith([](InputSystem& in) { in.ReportControllerRemoved(); });
    EXPECT_TRUE(Paused()) << "an unplugged controller pauses too";
    FrameWithKey(Key::Escape);

    // A second look-away while paused changes nothing.
    FrameWithKey(Key::P);
    FrameWith([](InputSystem& in) { in.ReportFocusLost(); });
    EXPECT_TRUE(MenuOpen());
    // A single P is enough to resume, so the second report neither toggled the pause nor stacked
    // another on it.
    FrameWithKey(Key::P);
    ASSERT_FALSE(Paused());

    // Turned off in the settings store, or a run driven by a script: play goes on.
    settings->SetInt(DesktopSettings::kPauseOnFocusLoss, 0);
    StartRun();
    UntilPlay();
    FrameWith([](InputSystem& in) { in.ReportFocusLost(); });
    EXPECT_FALSE(Paused());
    // The setting is switched back on first, so that only the automated flag can be what keeps
    // this run going.
    settings->SetInt(DesktopSettings::kPauseOnFocusLoss, 1);
    App::SetAutomated(true);
    StartRun();
    UntilPlay();
    FrameWith([](InputSystem& in) { in.ReportFocusLost(); });
    // The flag is set on App and not on a fixture object, so it is put back here to keep it from
    // reaching later tests.
    App::SetAutomated(false);
    EXPECT_FALSE(Paused());
}

TEST_F(PlayControlsTest, AfterTheRunEndsLookingAwayPausesNothing) {
    Play();
    Game().ShowGameOver();
    Seconds(4);
    // The run must really be over before focus is lost, because the same report in flight opens
    // the menu.
    ASSERT_TRUE(Game().gameOver);
    FrameWith([](InputSystem& in) { in.ReportFocusLost(); });
    EXPECT_FALSE(MenuOpen());
    // A controller's A is a tap: it starts the next run from the game-over panel.
    FrameWithPad(PadButton::A);
    Frames(2);
    EXPECT_FALSE(Game().gameOver);
}
}  // namespace
