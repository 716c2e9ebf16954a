/*
 * Leaves the home page idle until a demo starts by itself, then has a person end it with a tap or
 * a key. The fixture stores a player's settings, loads the home page and registers the person
 * ahead of the attract mode. PersonTaps and PersonPresses set a field and run one frame, in which
 * Poll turns it into input.
 */
#include "autopilot/AttractMode.h"

#include <gtest/gtest.h>

#include "game/GameController.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
// A person at the window: their taps and keys arrive before the attract mode looks.
struct Person : EventSource {
    bool tap = false;
    Key key = Key::None;
    void Poll(InputSystem& in) override {
        if (tap) {
            in.PressPointer({40, 40});
            in.ReleasePointer({40, 40});
        }
        if (key != Key::None) in.PressKey(key);
        // Clearing both fields makes a request last for a single poll.
        tap = false;
        key = Key::None;
    }
};

class AttractModeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetInt(StoredKeys::GameDifficulty, 0);
        settings->SetInt(StoredKeys::FreePotion, 1);
        Load("StartPage");
        engine->AddEventSource(&person);
        engine->AddEventSource(&attract);
    }
    void TearDown() override {
        // The engine was given raw pointers to members of this test, so they are taken out before
        // the base fixture is torn down.
        engine->RemoveEventSource(&attract);
        engine->RemoveEventSource(&person);
        SceneFixture::TearDown();
    }
    void PersonTaps() {
        person.tap = true;
        Frames(1);
    }
    void PersonPresses(Key k) {
        person.key = k;
        Frames(1);
    }
    Person person;
    AttractMode attract;
};

TEST_F(AttractModeTest, AnIdleHomePagePlaysADemoAndAKeyBringsItBack) {
    // Stops one second short of the limit; the two seconds that follow pass it by one.
    Seconds(AttractMode::kIdleSeconds - 1);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    Seconds(2);
    ASSERT_EQ(engine->ActiveSceneName(), "MainNewSet");
    EXPECT_TRUE(attract.Playing());
    EXPECT_NE(engine->Find("AttractTitle"), nullptr);
    // The pilot flies the demo through its countdown and on.
    Seconds(40);
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_TRUE(GameController::instance->playerReady);
    EXPECT_FALSE(GameController::instance->GetPlayer()->IsDead());

    PersonPresses(Key::Space);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    EXPECT_FALSE(attract.Playing());
    // Nothing the demo did reached the player's store, and the store is the player's again.
    EXPECT_EQ(engine->Settings(), settings.get());
    EXPECT_FALSE(settings->HasKey(StoredKeys::HighScore));
    EXPECT_EQ(settings->GetInt(StoredKeys::FreePotion), 1);
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName), "Ada");
}

TEST_F(AttractModeTest, ATapOnTheHomePageStartsTheWaitAgain) {
    Seconds(20);
    // Without this tap the page would have been idle for 40 seconds at the next check. With it the
    // wait is 20 seconds there, and 31 once the demo is expected.
    PersonTaps();
    Seconds(20);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    Seconds(11);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
    PersonTaps();
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
}
}  // namespace
