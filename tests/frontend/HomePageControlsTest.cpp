#include "frontend/DesktopSettings.h"
#include "frontend/HomePageControls.h"
#include "platform/anim/AnimEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class HomePageControlsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("StartPage");
        Frames(2);
    }
    InputField& Name() { return *engine->Find("NameField")->GetComponent<InputField>(); }
    bool Asking() { return engine->Find("QuitPrompt") && engine->Find("QuitPrompt")->ActiveSelf(); }
    std::string Highlighted() {
        Selectable* s = engine->Ui().NavigationFocus();
        return s ? s->gameObject->Name() : "";
    }
    void Type(const std::string& text) {
        engine->Ui().Focus(&Name());
        Frames(1);  // as after the click that focused it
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
    FrameWithKey(Key::Enter);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage") << "no name, no run";
    EXPECT_EQ(engine->Ui().Focused(), &Name()) << "Enter put the cursor in the name field";

    Type("Ada");
    FrameWithKey(Key::Enter);  // ends the edit and starts, in one press
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName), "Ada");
}

TEST_F(HomePageControlsTest, TextTypedIntoTheNameFieldTriggersNoKeyAction) {
    Type("Pfsld");
    Frames(1);
    EXPECT_EQ(Name().GetText(), "Pfsld");
    EXPECT_FALSE(Asking());
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    // Escape in the field only leaves it; the next Escape asks.
    FrameWithKey(Key::Escape);
    EXPECT_EQ(engine->Ui().Focused(), nullptr);
    EXPECT_FALSE(Asking());
    FrameWithKey(Key::Escape);
    EXPECT_TRUE(Asking());
}

TEST_F(HomePageControlsTest, EscapeAsksToQuitAndTheAnswerIsKept) {
    FrameWithKey(Key::Escape);
    ASSERT_TRUE(Asking());
    FrameWithKey(Key::Enter);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage") << "Enter does not start a run behind the question";
    FrameWithKey(Key::Escape);
    EXPECT_FALSE(Asking()) << "a second Escape answers no";
    EXPECT_FALSE(engine->QuitRequested());

    FrameWithKey(Key::Escape);
    FrameWithPad(PadButton::B);
    EXPECT_FALSE(Asking()) << "B answers no";

    FrameWithKey(Key::Escape);
    engine->Find("QuitButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(HomePageControlsTest, TheDpadMovesBetweenTheWidgetsAndAPressesThem) {
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(Highlighted(), "NameField") << "the first widget of the page";
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(Highlighted(), "DifficultyDropdown");
    auto& difficulty = *engine->Find("DifficultyDropdown")->GetComponent<Dropdown>();
    const int before = difficulty.Value();
    FrameWithPad(PadButton::A);
    EXPECT_EQ(difficulty.Value(), (before + 1) % 4) << "A steps the difficulty";
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(Highlighted(), "PlayButton");
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(Highlighted(), "ComfortButton") << "down in the corner";
    FrameWithPad(PadButton::DpadDown);
    EXPECT_EQ(Highlighted(), "ComfortButton") << "nothing further down: it stays";
    FrameWithPad(PadButton::DpadUp);
    EXPECT_EQ(Highlighted(), "PlayButton");
    FrameWithPad(PadButton::DpadUp);
    FrameWithPad(PadButton::DpadUp);
    EXPECT_EQ(Highlighted(), "NameField");

    // While the question is asked the highlight moves over its two answers only.
    FrameWithKey(Key::Escape);
    Frames(1);
    FrameWithPad(PadButton::DpadRight);
    const std::string first = Highlighted();
    EXPECT_TRUE(first == "StayButton" || first == "QuitButton") << first;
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

TEST_F(HomePageControlsTest, APressOnPlayWithANameStartsTheRun) {
    Type("Ada");
    FrameWithKey(Key::Escape);  // leave the field
    for (int i = 0; i < 3; ++i) FrameWithPad(PadButton::DpadDown);
    ASSERT_EQ(Highlighted(), "PlayButton");
    FrameWithPad(PadButton::A);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
}
}  // namespace

namespace {
TEST_F(HomePageControlsTest, TheComfortPanelFlipsEachChoiceAndSaysWhichIsInForce) {
    auto click = [&](const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name;
    };
    auto caption = [&](const char* name) {
        return engine->Find(name)->GetComponentInChildren<Text>()->text;
    };
    EXPECT_EQ(engine->Find("ComfortPanel"), nullptr) << "hidden until asked for";
    click("ComfortButton");
    EXPECT_EQ(caption("PauseWhenAwayButton"), "Pause when away: On");
    EXPECT_EQ(caption("ReduceShakeButton"), "Reduce shake: Off");
    click("ReduceShakeButton");
    click("ReduceFlashesButton");
    click("PauseWhenAwayButton");
    EXPECT_EQ(caption("ReduceShakeButton"), "Reduce shake: On");
    EXPECT_EQ(caption("ReduceFlashesButton"), "Reduce flashes: On");
    EXPECT_EQ(caption("PauseWhenAwayButton"), "Pause when away: Off");
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceShake, -1), 1);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceFlashes, -1), 1);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kPauseOnFocusLoss, -1), 0);
    EXPECT_LT(AnimComfort::shakeScale, 1.0f) << "in force at once";
    click("ComfortDoneButton");
    EXPECT_EQ(engine->Find("ComfortPanel"), nullptr);
    AnimComfort::shakeScale = 1;
    AnimComfort::steadyFlashes = false;
}
}  // namespace
