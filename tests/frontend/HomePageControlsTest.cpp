/*
 * Operates the home page by keyboard, d-pad and mouse, and checks which page, prompt or scene
 * results. Input is fed in as simulated frames, so it passes through the same focus and navigation
 * handling as a player's. What a key does depends on the state: Enter and Escape act on the name
 * field while it is being edited, on the quit question while it is open, and otherwise on the
 * current tab. Tests read the outcome from the active tab, the highlighted widget and the scene
 * name.
 */
#include "frontend/HomePageControls.h"
#include "platform/services/App.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "progression/StoredKeys.h"
#include "support/HomePageFixture.h"

namespace {
class HomePageControlsTest : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        OpenHomePage();
    }
    InputField& Name() { return *home->nameInput; }
    // Find sees active objects only, so a hidden prompt counts as not asking.
    bool Asking() { return engine->Find("QuitPrompt") != nullptr; }
    // An empty string means that nothing is highlighted, as before the first d-pad press or after
    // a mouse click.
    std::string Highlighted() {
        Selectable* s = engine->Ui().NavigationFocus();
        return s ? s->gameObject->Name() : "";
    }
    // Presses the d-pad until the highlight is on `widget`; false when it never gets there.
    bool MoveTo(const std::string& widget, PadButton direction = PadButton::DpadDown) {
        // Presses nothing if the highlight is already there. The limit of 12 stops the loop when
        // navigation runs in a circle or gets stuck.
        for (int i = 0; i < 12 && Highlighted() != widget; ++i) FrameWithPad(direction);
        return Highlighted() == widget;
    }
    void Type(const std::string& text) {
        engine->Ui().Focus(&Name());
        Frames(1);  // as after the click that focused it
        // The key presses matter as much as the text: a letter that is also a shortcut would fire
        // here if the focused field did not hold it back.
        FrameWith([&text](InputSystem& in) {
            // A keyboard sends the key and the text it types.
            for (char c : text) {
                in.PressKey(KeyFromName(std::string(1, c)));
                in.TypeText(std::string(1, c));
            }
        });
    }
};

TEST_F(HomePageControlsTest, EnterStartsARunOnceANameIsTyped) {
    ASSERT_TRUE(Click("PlayButton"));
    // With the name still empty Enter does not start a run but focuses the field, which is why the
    // scene is unchanged two frames later.
    FrameWithKey(Key::Enter);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage") << "no name, no run";
    EXPECT_EQ(engine->Ui().Focused(), &Name()) << "Enter put the cursor in the name field";

    Type("Ada");
    FrameWithKey(Key::Enter);  // ends the edit and starts, in one press
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName), "Ada");
}

TEST_F(HomePageControlsTest, TextTypedIntoTheNameFieldTriggersNoKeyAction) {
    ASSERT_TRUE(Click("PlayButton"));
    Type("Pfsld");
    Frames(1);
    EXPECT_EQ(Name().GetText(), "Pfsld");
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    // The first Escape is used up by the field, so the quit question needs another one after it.
    FrameWithKey(Key::Escape);
    EXPECT_EQ(engine->Ui().Focused(), nullptr) << "Escape in the field only leaves it";
    EXPECT_FALSE(Asking());
}

TEST_F(HomePageControlsTest, EscapeOnTheMainMenuAsksToQuitAndTheAnswerIsKept) {
    FrameWithKey(Key::Escape);
    ASSERT_TRUE(Asking());
    FrameWithKey(Key::Escape);
    EXPECT_FALSE(Asking()) << "a second Escape answers no";
    // Opens the question again, so that B has something to answer.
    FrameWithKey(Key::Escape);
    FrameWithPad(PadButton::B);
    EXPECT_FALSE(Asking()) << "B answers no";
    EXPECT_FALSE(engine->QuitRequested());

    ASSERT_TRUE(Click("PlayButton"));
    FrameWithKey(Key::Escape);
    EXPECT_FALSE(Asking()) << "only the main menu asks";
    for (const char* page : {"OptionsButton", "AchievementsButton", "InformationButton"}) {
        ASSERT_TRUE(Click(page)) << page;
        FrameWithKey(Key::Escape);
        EXPECT_FALSE(Asking()) << page;
    }
    ASSERT_TRUE(Click("PlayButton")) << "each Escape went back to the main menu";
    // This Escape only leaves the play tab for the main menu; the next one opens the question.
    FrameWithKey(Key::Escape);

    FrameWithKey(Key::Escape);
    ASSERT_TRUE(Click("QuitYesButton"));
    EXPECT_TRUE(engine->QuitRequested());
}

// A browser page can't close its own tab: its menu offers no quit at all, by button or by key.
TEST_F(HomePageControlsTest, WhereTheAppCannotQuitTheMenuOffersNoQuit) {
    App::SetCanQuit(false);
    // The destructor restores the setting even when a failed ASSERT returns early, so later tests
    // can still quit.
    struct Restore {
        ~Restore() { App::SetCanQuit(true); }
    } restore;
    // SetUp already opened the page while quitting was allowed, so it is opened again to be built
    // without the button.
    OpenHomePage();
    EXPECT_EQ(engine->Find("QuitButton"), nullptr);
    ASSERT_NE(engine->Find("AchievementsButton"), nullptr) << "the rest of the menu is there";
    FrameWithKey(Key::Escape);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(engine->QuitRequested());
    ASSERT_TRUE(Click("PlayButton"));
    FrameWithKey(Key::Escape);
    EXPECT_EQ(home->ActiveTab(), 0) << "Escape still goes back";
}

TEST_F(HomePageControlsTest, EscapeOnTheFreePotionOfferGoesBackToThePlaySetUp) {
    ASSERT_TRUE(Click("PlayButton"));
    Type("Ada");
    FrameWithKey(Key::Escape);  // leaves the field
    ASSERT_TRUE(Click("FreePotionButton"));
    ASSERT_EQ(home->ActiveTab(), 4);
    // The offer was opened from the play tab, so Escape returns to tab 1 and not to the main menu,
    // and the typed name survives.
    FrameWithKey(Key::Escape);
    EXPECT_EQ(home->ActiveTab(), 1);
    EXPECT_EQ(Name().GetText(), "Ada");
    EXPECT_FALSE(Asking());
}

TEST_F(HomePageControlsTest, TheDpadMovesBetweenTheWidgetsAndAPressesThem) {
    FrameWithPad(PadButton::DpadDown);
    // The first press only has to highlight something; which widget comes first is left open.
    ASSERT_NE(Highlighted(), "");
    ASSERT_TRUE(MoveTo("PlayButton", PadButton::DpadUp)) << Highlighted();
    FrameWithPad(PadButton::DpadDown);
    EXPECT_NE(Highlighted(), "PlayButton") << "down moves on";
    ASSERT_TRUE(MoveTo("PlayButton", PadButton::DpadUp));
    FrameWithPad(PadButton::A);
    Frames(1);
    EXPECT_EQ(home->ActiveTab(), 1) << "A pressed PLAY";

    // While the question is asked the highlight moves over its two answers only.
    ASSERT_TRUE(Click("PlayBackButton"));
    FrameWithKey(Key::Escape);
    Frames(1);
    FrameWithPad(PadButton::DpadRight);
    // Where the highlight first lands is left open between the two answers; pressing left then has
    // to end on the one that stays.
    const std::string first = Highlighted();
    EXPECT_TRUE(first == "StayButton" || first == "QuitYesButton") << first;
    FrameWithPad(PadButton::DpadLeft);
    EXPECT_EQ(Highlighted(), "StayButton");
    FrameWithPad(PadButton::A);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(engine->QuitRequested());

    // The mouse takes over: the highlight goes.
    FrameWithPad(PadButton::DpadDown);
    ASSERT_NE(Highlighted(), "");
    FrameWithTap({5, 5});
    EXPECT_EQ(Highlighted(), "");
}

TEST_F(HomePageControlsTest, AControllerAloneStartsARun) {
    // The name is filled in beforehand; everything after this is done with the pad.
    TypeName("Ada");
    FrameWithPad(PadButton::DpadDown);
    ASSERT_TRUE(MoveTo("PlayButton", PadButton::DpadUp));
    FrameWithPad(PadButton::A);
    Frames(1);
    ASSERT_EQ(home->ActiveTab(), 1);
    FrameWithPad(PadButton::DpadDown);
    // Tries one direction after another, each for up to 12 presses, and stops at the first that
    // reaches the button, so the test does not depend on the exact layout.
    bool there = MoveTo("StartButton", PadButton::DpadDown) || MoveTo("StartButton", PadButton::DpadRight) ||
                 MoveTo("StartButton", PadButton::DpadLeft) || MoveTo("StartButton", PadButton::DpadUp);
    ASSERT_TRUE(there) << Highlighted();
    FrameWithPad(PadButton::A);
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
}
}  // namespace
