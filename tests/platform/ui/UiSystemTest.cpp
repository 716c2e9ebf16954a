/*
 * Drives a small set of widgets through simulated frames and checks what they do. A helper queues
 * input on the fake device, runs one frame in which the device hands it to the InputSystem, and
 * the listeners bound in SetUp record the outcome in counters and vectors. Tests then compare
 * those records, the widgets' own state and the captured log. Scripted actions take the same route
 * but address widgets by name instead of by position. The last test needs no engine and checks
 * Event by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {
// Feeds this frame's pointer and keyboard events, as a backend would.
class FakeDevice : public EventSource {
public:
    // Events waiting for the next poll. They are applied in the order queued, so a press queued
    // before a release arrives before it.
    std::vector<std::function<void(InputSystem&)>> next;
    void Poll(InputSystem& input) override {
        for (auto& event : next) event(input);
        // Cleared after delivery so that an event is seen in one frame and not repeated in the
        // next.
        next.clear();
    }
};

// A canvas at the reference size (1280x720, so canvas units are screen pixels):
//   Panel      image  (100,100) 600x400, under everything
//   Play       button (150,150) 200x60, label Text inside
//   Over       button (250,150) 200x60, added later so it is on top of Play where they overlap
//   Caption    text   (500,150) 150x60 (text does not take the pointer)
//   Difficulty dropdown (150,250) 200x40, options Easy..Brutal
//   Volume     slider (150,320) 240x40 (handle travels 20..220 in from the left)
//   Name       input field (150,400) 200x40, limit 5
class UiSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddEventSource(&device);
        engine->Build([&] {
            canvas = Make("Canvas");
            canvas->AddComponent<Canvas>();
            panel = Place("Panel", canvas, {100, 100}, {600, 400})->AddComponent<Image>();
            // Positions are relative to the parent: 50,50 inside a panel at 100,100 puts Play at
            // 150,150 on the canvas.
            play = Place("Play", panel->gameObject, {50, 50}, {200, 60})->AddComponent<Button>();
            GameObject* label = Place("Label", play->gameObject, {0, 0}, {200, 60});
            label->AddComponent<Text>()->text = "Play";
            // Play ends at x 350 and Over begins at x 250, so they share the strip from 250 to 350
            // that the hit tests probe.
            over = Place("Over", panel->gameObject, {150, 50}, {200, 60})->AddComponent<Button>();
            caption = Place("Caption", panel->gameObject, {400, 50}, {150, 60})->AddComponent<Text>();
            difficulty =
                Place("Difficulty", panel->gameObject, {50, 150}, {200, 40})->AddComponent<Dropdown>();
            difficulty->options = {"Easy", "Normal", "Hard", "Brutal"};
            volume = Place("Volume", panel->gameObject, {50, 220}, {240, 40})->AddComponent<Slider>();
            name = Place("Name", panel->gameObject, {50, 300}, {200, 40})->AddComponent<InputField>();
            name->characterLimit = 5;
        });
        // The listeners keep counts and lists, not just flags, so a test can also catch an event
        // that fires twice or with a stale value.
        play->onClick.AddListener([this] { ++playClicks; });
        over->onClick.AddListener([this] { ++overClicks; });
        difficulty->onValueChanged.AddListener([this](int v) { chosen.push_back(v); });
        volume->onValueChanged.AddListener([this](float v) { slid.push_back(v); });
        name->onValueChanged.AddListener([this](const std::string& t) { edits.push_back(t); });
        name->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }

    // A rect from the top-left of the parent's rect.
    GameObject* Place(const char* objectName, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* o = Make(objectName, parent);
        o->AddComponent<RectTransform>()->Place({0, 0}, position, size);
        return o;
    }

    // Called without events it runs a plain frame, which lets time pass while a button is held.
    void Frame(std::function<void(InputSystem&)> events = nullptr) {
        if (events) device.next.push_back(std::move(events));
        Frames(1);
    }
    // Press and release in the same frame, as a scripted tap does.
    void Tap(Vector2 p) {
        Frame([p](InputSystem& in) {
            in.PressPointer(p);
            in.ReleasePointer(p);
        });
    }
    // Leaves the pointer down after the frame, so that a hold or a drag can be spread over several
    // frames with Move and Release.
    void Press(Vector2 p) {
        Frame([p](InputSystem& in) { in.PressPointer(p); });
    }
    void Move(Vector2 p) {
        Frame([p](InputSystem& in) { in.MovePointer(p); });
    }
    void Release(Vector2 p) {
        Frame([p](InputSystem& in) { in.ReleasePointer(p); });
    }
    void Script(WidgetAction action) {
        Frame([action](InputSystem& in) { in.QueueWidgetAction(action); });
    }
    // Sets just the kind and the name. The caller fills in index, value or text afterwards,
    // whichever the kind needs.
    static WidgetAction Action(WidgetAction::Kind kind, std::string widget) {
        WidgetAction a;
        a.kind = kind;
        a.widget = std::move(widget);
        return a;
    }
    int LogLinesWith(const std::string& fragment) {
        int n = 0;
        // Adds a bool per line, so a line that contains the fragment twice still counts once.
        for (const std::string& line : Log::Captured()) n += line.find(fragment) != std::string::npos;
        return n;
    }
    UiSystem& Ui() { return engine->Ui(); }

    // The engine is given this object's address in SetUp, so it has to live as long as frames are
    // run.
    FakeDevice device;
    GameObject* canvas = nullptr;
    Image* panel = nullptr;
    Button* play = nullptr;
    Button* over = nullptr;
    Text* caption = nullptr;
    Dropdown* difficulty = nullptr;
    Slider* volume = nullptr;
    InputField* name = nullptr;
    int playClicks = 0, overClicks = 0;
    std::vector<int> chosen;
    std::vector<float> slid;
    std::vector<std::string> edits, ended;
};

// ---- Hit test ------------------------------------------------------------------------------

TEST_F(UiSystemTest, HitTestFindsTheTopmostWidgetThatTakesThePointer) {
    struct Case {
        const char* what;
        Vector2 at;
        const char* expected;  // object name, or null for no widget
    };
    // Points are canvas units, equal to pixels here. 300,170 lies in both buttons, 520,170 lies in
    // Caption (x 500 to 650), and 700,500 is the panel's far corner, 100 + 600 and 100 + 400,
    // which shows that the far edges are inclusive.
    const Case cases[] = {
        {"a button", {160, 160}, "Play"},
        {"overlap: the later sibling is on top", {300, 170}, "Over"},
        {"the panel around the buttons", {120, 120}, "Panel"},
        {"text doesn't take the pointer: the panel under it does", {520, 170}, "Panel"},
        {"outside every widget", {50, 50}, nullptr},
        {"the edge of the panel counts", {700, 500}, "Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* hit = Ui().HitTest(c.at);
        // A miss is turned into a name of its own, so a null hit is compared and printed like the
        // others instead of being dereferenced.
        EXPECT_EQ(hit ? hit->gameObject->Name() : std::string("(none)"), c.expected ? c.expected : "(none)");
    }
}

TEST_F(UiSystemTest, HitTestIgnoresInactiveDisabledAndNonTargetWidgets) {
    // The steps build on each other: switching off the top widget uncovers the next one at the
    // same point, first Play and then the panel. Reordering them changes what the later lines
    // expect.
    over->gameObject->SetActive(false);
    EXPECT_EQ(Ui().HitTest({300, 170}), play);
    play->SetEnabled(false);
    EXPECT_EQ(Ui().HitTest({300, 170}), panel);
    panel->raycastTarget = false;
    // The canvas object itself is no widget, so nothing is left to hit once the panel stops taking
    // the pointer.
    EXPECT_EQ(Ui().HitTest({120, 120}), nullptr);
    // Text can take the pointer when asked to; being passed over is its default, not a fixed rule.
    caption->raycastTarget = true;
    EXPECT_EQ(Ui().HitTest({520, 170}), caption);
    // Caption is still active itself, but an inactive ancestor is enough to rule it out.
    canvas->SetActive(false);
    EXPECT_EQ(Ui().HitTest({520, 170}), nullptr);
}

TEST_F(UiSystemTest, AWidgetUnderNoCanvasIsNeverHit) {
    // The button covers the whole reference area, and 20,20 is outside the panel, so a hit there
    // could come from nothing but Loose.
    engine->Build([&] { Place("Loose", nullptr, {0, 0}, {1280, 720})->AddComponent<Button>(); });
    EXPECT_EQ(Ui().HitTest({20, 20}), nullptr);
}

// ---- Pointer -------------------------------------------------------------------------------

TEST_F(UiSystemTest, AButtonClicksWhenPressedAndReleasedInsideIt) {
    // Both events arrive in one frame, and the click must not get lost because the button was
    // never seen held between frames.
    Tap({160, 160});
    EXPECT_EQ(playClicks, 1);

    // Held over frames: pressed looks pressed, fires on release.
    Press({160, 160});
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(playClicks, 1);
    Frame();
    // The release point differs from the press point. Staying inside the button is what counts,
    // not staying still.
    Release({170, 165});
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(playClicks, 2);

    // Dragged off before letting go: no click.
    Press({160, 160});
    // 600,600 is below the panel, which ends at y 500, so the pointer is over no widget when it
    // lets go.
    Move({600, 600});
    Release({600, 600});
    EXPECT_EQ(playClicks, 2);

    // Pressed elsewhere and released on it: no click either.
    Press({600, 600});
    Release({160, 160});
    EXPECT_EQ(playClicks, 2);
    EXPECT_EQ(overClicks, 0);
}

TEST_F(UiSystemTest, ALabelInsideAButtonActsForTheButton) {
    play->GetComponentInChildren<Text>()->raycastTarget = true;
    // Makes sure the label really is in front; otherwise the tap would reach Play directly and
    // prove nothing about passing the click up.
    ASSERT_EQ(Ui().HitTest({160, 160})->gameObject->Name(), "Label");
    Tap({160, 160});
    EXPECT_EQ(playClicks, 1);
}

TEST_F(UiSystemTest, AButtonThatIsNotInteractableIgnoresPointerAndScript) {
    play->interactable = false;
    Tap({160, 160});
    Script(Action(WidgetAction::Kind::Click, "Play"));
    EXPECT_EQ(playClicks, 0);
    // Exactly one line: the scripted click reports the refusal, while the tap before it is dropped
    // without this message.
    EXPECT_EQ(LogLinesWith("Play is not interactable"), 1);
    // It still keeps the tap from the game.
    EXPECT_EQ(Ui().HitTest({160, 160}), play);
    play->interactable = true;
    Script(Action(WidgetAction::Kind::Click, "Play"));
    EXPECT_EQ(playClicks, 1);
}

TEST_F(UiSystemTest, TheDropdownOpensOnClickAndAnItemPressChoosesIt) {
    Tap({160, 270});
    ASSERT_TRUE(difficulty->IsOpen());
    // Items of the dropdown's height hang below it: "Hard" is the third.
    const Rect hard = difficulty->ItemScreenRect(2);
    // The closed dropdown ends at y 290 and items count from 0, so the third one starts two
    // heights further down, at 370.
    EXPECT_FLOAT_EQ(hard.y, 290 + 2 * 40);
    EXPECT_EQ(Ui().HitTest({hard.x + 5, hard.y + 5}), difficulty);  // the list is on top of the panel
    Tap({hard.x + 5, hard.y + 5});
    EXPECT_FALSE(difficulty->IsOpen());
    EXPECT_EQ(difficulty->Value(), 2);
    EXPECT_EQ(chosen, std::vector<int>{2});

    // A press outside the list only closes it, and reaches nothing else.
    Tap({160, 270});
    ASSERT_TRUE(difficulty->IsOpen());
    // This point is on Play, which would have clicked had the open list not swallowed the press.
    Tap({160, 160});
    EXPECT_FALSE(difficulty->IsOpen());
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(UiSystemTest, TheSliderFollowsThePointerWhileHeld) {
    // Handle travel: x 170 (min) to 370 (max), half the slider's height in from each end.
    Press({170, 340});
    EXPECT_FLOAT_EQ(volume->Value(), 0);
    // The travel is 200 wide, so x 270 gives (270 - 170) / 200 = 0.5.
    Move({270, 340});
    EXPECT_FLOAT_EQ(volume->Value(), 0.5f);
    Move({900, 100});  // far off the slider: still dragging, clamped
    EXPECT_FLOAT_EQ(volume->Value(), 1);
    Release({900, 100});
    // Back at the minimum end but with the pointer up, so the value has to stay where the drag
    // left it.
    Move({170, 340});
    EXPECT_FLOAT_EQ(volume->Value(), 1);
    EXPECT_EQ(slid, (std::vector<float>{0.5f, 1}));  // no event for the unchanged first value
}

TEST_F(UiSystemTest, AnInputFieldTakesFocusTypedTextAndBackspace) {
    EXPECT_FALSE(Ui().WantsTextInput());
    Tap({160, 410});
    ASSERT_TRUE(name->IsFocused());
    EXPECT_TRUE(Ui().WantsTextInput());
    Frame([](InputSystem& in) { in.TypeText("Ann"); });
    Frame([](InputSystem& in) { in.PressKey(Key::Backspace); });
    // A newline arriving as text is dropped and does not end the edit; that takes the Enter key
    // below.
    Frame([](InputSystem& in) { in.TypeText("a\n"); });
    EXPECT_EQ(name->GetText(), "Ana");
    EXPECT_EQ(edits, (std::vector<std::string>{"Ann", "An", "Ana"}));
    EXPECT_TRUE(ended.empty());

    Frame([](InputSystem& in) { in.PressKey(Key::Enter); });
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(Ui().WantsTextInput());
    EXPECT_EQ(ended, std::vector<std::string>{"Ana"});

    // Typing without focus goes nowhere; a press elsewhere ends an edit.
    Frame([](InputSystem& in) { in.TypeText("zz"); });
    EXPECT_EQ(name->GetText(), "Ana");
    Tap({160, 410});
    // The second edit changed no text, yet losing focus still reports its end, hence two entries.
    Tap({600, 600});
    EXPECT_FALSE(name->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiSystemTest, AnInputFieldKeepsToItsCharacterLimit) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // The limit is 5. The first five characters of the accented name take seven bytes in UTF-8, so
    // a byte count would cut it too early. The last literal is split in two because c is a hex
    // digit and would otherwise be read as part of the \x7F escape.
    const Case cases[] = {
        {"Bob", "Bob"},
        {"Maximilian", "Maxim"},
        {"Zoë Ångström", "Zoë Å"},  // characters, not bytes
        {"a\tb\x7F"
         "c",
         "abc"},  // control characters are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the field for the next case, since leftover text would use up part of the limit.
        name->SetTextWithoutNotify("");
        name->ActivateInputField();
        Frame([&](InputSystem& in) { in.TypeText(c.typed); });
        EXPECT_EQ(name->GetText(), c.expected);
    }
    // Text set from code is cut in the same way as typed text.
    name->SetText("TooLongName");
    EXPECT_EQ(name->GetText(), "TooLo");
}

// ---- Scripted actions ----------------------------------------------------------------------

TEST_F(UiSystemTest, ScriptedActionsReachWidgetsByName) {
    Script(Action(WidgetAction::Kind::Click, "Play"));
    EXPECT_EQ(playClicks, 1);

    WidgetAction select = Action(WidgetAction::Kind::Select, "Difficulty");
    // Options count from 0, so 3 picks the last of the four.
    select.index = 3;
    Script(select);
    EXPECT_EQ(difficulty->Value(), 3);
    EXPECT_EQ(chosen, std::vector<int>{3});

    WidgetAction slide = Action(WidgetAction::Kind::Slide, "Volume");
    slide.value = 0.25f;
    Script(slide);
    EXPECT_FLOAT_EQ(volume->Value(), 0.25f);
    EXPECT_EQ(slid, std::vector<float>{0.25f});

    // Type goes to the focused field: a scripted click on the field focuses it.
    WidgetAction type = Action(WidgetAction::Kind::Type, "");
    type.text = "Robin";
    // The actions are queued for the same frame and run in order: the click gives the field focus
    // before the text needs it. The text arrives as one change, so there is a single edit event.
    Frame([&](InputSystem& in) {
        in.QueueWidgetAction(Action(WidgetAction::Kind::Click, "Name"));
        in.QueueWidgetAction(type);
    });
    EXPECT_EQ(name->GetText(), "Robin");
    EXPECT_EQ(edits, std::vector<std::string>{"Robin"});
}

TEST_F(UiSystemTest, ScriptedActionsThatCantApplyLogOneLineEach) {
    Script(Action(WidgetAction::Kind::Click, "Nowhere"));
    EXPECT_EQ(LogLinesWith("No active widget named Nowhere"), 1);

    // An inactive widget is reported just like a missing one.
    over->gameObject->SetActive(false);
    Script(Action(WidgetAction::Kind::Click, "Over"));
    EXPECT_EQ(overClicks, 0);
    EXPECT_EQ(LogLinesWith("No active widget named Over"), 1);

    WidgetAction select = Action(WidgetAction::Kind::Select, "Difficulty");
    // The valid indexes are 0 to 3, so 4 is the first one past the end. It is refused, not clamped
    // to the last option.
    select.index = 4;
    Script(select);
    EXPECT_EQ(difficulty->Value(), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(LogLinesWith("has no option 4"), 1);

    WidgetAction type = Action(WidgetAction::Kind::Type, "");
    type.text = "lost";
    Script(type);
    EXPECT_EQ(LogLinesWith("No input field has focus"), 1);

    // The name is found this time, but the widget is of the wrong kind for the action.
    Script(Action(WidgetAction::Kind::Slide, "Play"));
    EXPECT_EQ(LogLinesWith("Play is not a slider"), 1);
}

TEST_F(UiSystemTest, SelectingTheCurrentValueFiresNothing) {
    WidgetAction select = Action(WidgetAction::Kind::Select, "Difficulty");
    // The dropdown starts at 0, so this selects what is already chosen.
    select.index = 0;
    Script(select);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(UiSystemTest, ASliderKeepsItsValueInRangeAndWhole) {
    volume->minValue = 100;
    volume->maxValue = 500;
    volume->wholeNumbers = true;
    struct Case {
        float set, expected;
    };
    // Values round to the nearest whole number (300.4 to 300, 250.6 to 251) and are held to the
    // range, so 20 becomes 100 and 9000 becomes 500.
    for (const Case c : {Case{300.4f, 300}, Case{20, 100}, Case{9000, 500}, Case{250.6f, 251}}) {
        volume->SetValue(c.set);
        EXPECT_FLOAT_EQ(volume->Value(), c.expected) << c.set;
    }
}

// ---- Events --------------------------------------------------------------------------------

TEST(EventTest, ListenersMayRebindTheEventWhileItRuns) {
    Event<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // This empties the list while Invoke is walking it, and the lambda goes on to use its
        // captures. Event therefore has to keep the running listener alive until it returns.
        e.RemoveAllListeners();
        e.AddListener([&](int w) { calls.push_back("rebound " + std::to_string(w)); });
    });
    e.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    // The second listener was removed before its turn and stays silent. The one added during the
    // first call waits for the next Invoke, so it sees 2 and not 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "rebound 2"}));
    EXPECT_EQ(e.ListenerCount(), 1u);
}
}  // namespace
