/*
 * Checks the home page from what it shows on opening to what it stores and hands over when a run
 * starts. Tests put values into the settings first, open the page, and then click its buttons by
 * name. Choices made on the page reach the settings only through a confirming action: starting a
 * run, saving the options or answering yes to a reset. The free potion runs through an
 * advertisement, and a missing network blocks the way to a run altogether. Scene changes take
 * effect a few frames after the click that asks for them.
 */
#include <gtest/gtest.h>

#include "frontend/AudioController.h"
#include "frontend/DesktopSettings.h"
#include "frontend/HomePageUI.h"
#include "frontend/Options.h"
#include "platform/anim/AnimEffect.h"
#include "platform/audio/AudioSource.h"
#include "player/PersistantData.h"
#include "player/PlayerStatStick.h"
#include "progression/StoredKeys.h"
#include "support/HomePageFixture.h"

namespace {
// Does not open the page in a SetUp, because the stored values have to be in place before each
// test calls OpenHomePage.
class HomePageUITest : public HomePageFixture {};

TEST_F(HomePageUITest, AFreshInstallShowsNoHighScoreNormalAndTheNamePrompt) {
    OpenHomePage();
    EXPECT_EQ(home->ActiveTab(), 0);
    EXPECT_EQ(TextOf("HighScoreText"), "");
    // Difficulty 1 is the default when nothing is stored.
    EXPECT_EQ(home->difficultySetting->Value(), 1);
    EXPECT_EQ(home->nameInput->GetText(), "");
    // The prompt is the field's placeholder and not its text, so it can't be mistaken for a typed
    // name.
    EXPECT_EQ(home->nameInput->placeholder, "Name Required") << "shown in the empty field";
    EXPECT_EQ(home->modeSetting->Value(), 0) << "the campaign";
    EXPECT_NE(home->infoText->text.find("Minions Killed: 0\nTotal Deaths : 0"), std::string::npos);
    EXPECT_EQ(engine->Find("NoInternetPanel"), nullptr);
    EXPECT_TRUE(AudioController::instance->audioMusic.Get());
}

TEST_F(HomePageUITest, TheLastRunsChoicesAndTheHighScoreComeBack) {
    settings->SetString(StoredKeys::PlayerName, "Grace");
    settings->SetInt(StoredKeys::GameDifficulty, 2);
    settings->SetFloat(StoredKeys::HighScore, 1234.6f);
    settings->SetString(StoredKeys::HighScoreName, "Ada");
    // Statistics are kept per difficulty, with its number in front of the key: these belong to
    // difficulty 2, the one stored above, and so appear in the box.
    settings->SetInt("2TotalDeaths", 7);
    settings->SetFloat("2TotalShotsFired", 37.5f);
    settings->SetFloat("2HighestCrit", 100);
    OpenHomePage();
    // The score is rounded for display, 1234.6 to 1235, while the statistics keep their fraction,
    // as 37.5 does.
    EXPECT_EQ(TextOf("HighScoreText"), "High Score: Ada 1235");
    EXPECT_EQ(home->nameInput->GetText(), "Grace");
    EXPECT_EQ(home->difficultySetting->Value(), 2);
    EXPECT_EQ(home->infoText->text,
              "Minions Killed: 0\nTotal Deaths : 7\nPotions Used : 0\nBosses Killed : 0\nStage Reached : 0\n"
              "Shots Fired : 37.5\nHighest Crit : 100");
    EXPECT_EQ(home->statisticsTitle->text, "Hard statistics") << "the box says whose they are";
}

TEST_F(HomePageUITest, BadStoredChoicesFallBackToSaneOnes) {
    settings->SetInt(StoredKeys::GameDifficulty, 9);
    // The name consists of two control characters. None of it is usable, so the field ends up
    // empty and shows the prompt.
    settings->SetString(StoredKeys::PlayerName, std::string("\x01\x02", 2));
    OpenHomePage();
    EXPECT_EQ(home->difficultySetting->Value(), 1);
    EXPECT_TRUE(Log::Contains("Stored GameDifficulty is not 0 to 3"));
    EXPECT_EQ(home->nameInput->GetText(), "");
    EXPECT_EQ(home->nameInput->placeholder, "Name Required");
}

TEST_F(HomePageUITest, TabsShowTheirPanelsAndTheTitleOnlyAboveThePlayTab) {
    OpenHomePage();
    // The rows form one walk through the menu: each click starts from the tab the row before it
    // left open, so their order matters. Every second row returns to tab 0, the only one with the
    // information button.
    const struct {
        const char* button;
        int tab;
        bool title, stats, achievementHeader, information;
    } steps[] = {{"PlayButton", 1, true, true, false, false},
                 {"PlayBackButton", 0, true, false, false, true},
                 {"OptionsButton", 2, false, false, false, false},
                 {"OptionsBackButton", 0, true, false, false, true},
                 {"AchievementsButton", 3, false, false, true, false},
                 {"AchievementsBackButton", 0, true, false, false, true},
                 {"InformationButton", 5, false, false, false, false},
                 {"HowToBackButton", 0, true, false, false, true}};
    for (const auto& s : steps) {
        ASSERT_TRUE(Click(s.button)) << s.button;
        EXPECT_EQ(home->ActiveTab(), s.tab) << s.button;
        EXPECT_EQ(home->gameTitle->ActiveSelf(), s.title) << s.button;
        EXPECT_EQ(home->playerInfoPanel->ActiveSelf(), s.stats) << s.button;
        EXPECT_EQ(home->statStickPanel->ActiveSelf(), s.stats) << s.button;
        EXPECT_EQ(home->achievementInfoPanel->ActiveSelf(), s.achievementHeader) << s.button;
        EXPECT_EQ(home->informationButton->ActiveSelf(), s.information) << s.button;
    }
    // A tab number out of range is logged and leaves the current tab open.
    home->OpenTab(9);
    EXPECT_TRUE(Log::Contains("Tab 9"));
    EXPECT_EQ(home->ActiveTab(), 0);
}

TEST_F(HomePageUITest, StartingStoresTheChoicesAndHandsOverThePoints) {
    OpenHomePage();
    ASSERT_TRUE(Click("PlayButton"));
    TypeName("Ada");
    home->difficultySetting->SetValue(3);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(home->infoText->text.rfind("Minions Killed: ", 0), 0u);
    EXPECT_EQ(home->statisticsTitle->text, "Brutal statistics");
    home->modeSetting->SetValue(1);
    // One point goes to health and one to hit; the run must find exactly those two spent and 26
    // still available.
    ASSERT_TRUE(Click("HealthButton"));
    ASSERT_TRUE(Click("HitButton"));
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName), "Ada");
    EXPECT_EQ(settings->GetInt(StoredKeys::GameDifficulty), 3);
    EXPECT_EQ(settings->GetInt(StoredKeys::EndlessMode), 1);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
    // The points travel in this object, which is still there after the home page has been replaced
    // by the play scene.
    ASSERT_NE(PersistantData::instance, nullptr);
    EXPECT_EQ(PersistantData::instance->GetHealth(), 1);
    EXPECT_EQ(PersistantData::instance->GetHit(), 1);
    EXPECT_EQ(PersistantData::instance->GetAvailablePoints(), 26);
}

TEST_F(HomePageUITest, AMissingNameBlocksTheStartAndTheFreePotion) {
    OpenHomePage();
    ASSERT_TRUE(Click("PlayButton"));
    // Both wordings of the prompt count as no name even when typed in, and so does a name made
    // only of spaces.
    for (const char* name : {"", "Name Req", "Name Required", "   "}) {
        TypeName(name);
        ASSERT_TRUE(Click("StartButton")) << name;
        EXPECT_EQ(home->ActiveTab(), 1) << "the set-up stays open so the prompt is seen: " << name;
        // The refused start empties the field, so that the placeholder with the prompt becomes
        // visible.
        EXPECT_EQ(home->nameInput->GetText(), "");
        EXPECT_EQ(home->nameInput->placeholder, "Name Req");
        EXPECT_FALSE(settings->HasKey(StoredKeys::PlayerName));
        // Typed again because the refused start cleared it; the potion button gets the same bad
        // name to judge.
        TypeName(name);
        ASSERT_TRUE(Click("FreePotionButton"));
        EXPECT_EQ(home->ActiveTab(), 1) << "the offer stays closed";
    }
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
}

TEST_F(HomePageUITest, ANameTypedAfterThePromptIsTheNameAlone) {
    OpenHomePage();
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(Click("StartButton"));
    home->nameInput->ActivateInputField();
    // Appended to whatever the field holds: had the prompt been put in as text, the stored name
    // would be "Name ReqAda".
    home->nameInput->Append("Ada");
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName), "Ada");
}

TEST_F(HomePageUITest, TheFreePotionIsOwedUnlessItsAdvertisementFails) {
    const struct {
        ScriptedAdProvider::Mode mode;
        int potion, counter;
    } cases[] = {{ScriptedAdProvider::Mode::Finish, 1, 0},
                 {ScriptedAdProvider::Mode::Skip, 1, 0},
                 {ScriptedAdProvider::Mode::Fail, 0, 2}};
    for (const auto& c : cases) {
        settings->SetInt(StoredKeys::AdCounter, 2);
        // Reset for each case, so a potion owed from the case before cannot pass for this one's.
        settings->SetInt(StoredKeys::FreePotion, 0);
        OpenHomePage();
        ads.SetMode(c.mode);
        ASSERT_TRUE(Click("PlayButton"));
        TypeName("Ada");
        ASSERT_TRUE(Click("FreePotionButton"));
        EXPECT_EQ(home->ActiveTab(), 4);
        ads.ClearRecords();
        // The run reads and spends the potion on its first frame, so look right after the result.
        home->FreePotionAD();
        ASSERT_EQ(ads.Shows().size(), 1u);
        EXPECT_EQ(ads.Shows()[0].placement, "video");
        EXPECT_EQ(settings->GetInt(StoredKeys::FreePotion), c.potion);
        EXPECT_EQ(settings->GetInt(StoredKeys::AdCounter), c.counter);
        Frames(2);
        EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet") << "the run starts whatever the result";
    }
}

TEST_F(HomePageUITest, QuitLeavesTheOfferFirstAndThenTheApp) {
    OpenHomePage();
    ASSERT_TRUE(Click("PlayButton"));
    TypeName("Ada");
    ASSERT_TRUE(Click("FreePotionButton"));
    // On the offer, leaving means going back to the main menu; the app quits only when asked from
    // there.
    home->ExitApp();
    EXPECT_EQ(home->ActiveTab(), 0);
    EXPECT_FALSE(engine->QuitRequested());
    ASSERT_TRUE(Click("QuitButton"));
    EXPECT_TRUE(Log::Contains("Game Exit"));
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(HomePageUITest, ResetsAskOnceAndThenErase) {
    settings->SetFloat(StoredKeys::HighScore, 500);
    settings->SetString(StoredKeys::HighScoreName, "Ada");
    settings->SetInt(StoredKeys::GameDifficulty, 2);
    settings->SetInt("2MinionsKilled", 12);
    settings->SetFloat("2ShotsHit", 30);
    OpenHomePage();
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(Click("ResetHighScoreButton"));
    // Answering no must leave the score untouched, so the reset is then asked for a second time.
    ASSERT_TRUE(Click("ConfirmNoButton"));
    EXPECT_TRUE(settings->HasKey(StoredKeys::HighScore));
    ASSERT_TRUE(Click("ResetHighScoreButton"));
    ASSERT_TRUE(Click("ConfirmYesButton"));
    EXPECT_FALSE(settings->HasKey(StoredKeys::HighScore));
    // The reset removes the score but keeps the name stored with it. Without a score the line on
    // the page is empty all the same.
    EXPECT_EQ(settings->GetString(StoredKeys::HighScoreName), "Ada");
    EXPECT_EQ(TextOf("HighScoreText"), "");

    ASSERT_TRUE(Click("ResetStatisticsButton"));
    // Still 12 here, because the click has only opened the question.
    EXPECT_EQ(settings->GetInt("2MinionsKilled"), 12);
    ASSERT_TRUE(Click("ConfirmYesButton"));
    // With a default of -1, reading 0 shows that the key was overwritten with zero and not
    // deleted.
    EXPECT_EQ(settings->GetInt("2MinionsKilled", -1), 0);
    EXPECT_FLOAT_EQ(settings->GetFloat("2ShotsHit", 0), 30) << "shots hit stay";
    EXPECT_EQ(home->infoText->text.rfind("Minions Killed: 0\n", 0), 0u);
}

TEST_F(HomePageUITest, WithoutNetworkNoRunCanStart) {
    Network::SetMode(Network::Mode::Off);
    OpenHomePage();
    EXPECT_NE(engine->Find("NoInternetPanel"), nullptr);
    // Click reports false when the button can't be pressed, which is how the blocked menu is
    // observed.
    EXPECT_FALSE(Click("PlayButton"));
    EXPECT_FALSE(Click("OptionsButton"));
    EXPECT_FALSE(Click("AchievementsButton"));
    EXPECT_EQ(home->ActiveTab(), 0);
    EXPECT_EQ(engine->Find("InformationButton"), nullptr);
    TypeName("Ada");
    // Called directly because no button leads there now; StartGame itself must refuse as well,
    // even with a valid name.
    home->StartGame();
    EXPECT_TRUE(Log::Contains("No network: the run cannot start"));
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
}

TEST_F(HomePageUITest, OptionsSaveEverythingOrNothing) {
    OpenHomePage();
    ASSERT_TRUE(Click("OptionsButton"));
    auto* music = Widget<Slider>("MusicSlider");
    auto* thrust = Widget<Slider>("ThrustSlider");
    auto* weight = Widget<Slider>("WeightSlider");
    ASSERT_TRUE(music && thrust && weight);
    // With nothing stored the sliders show the defaults: volume 0.25, thrust 300 and weight 0.75.
    EXPECT_FLOAT_EQ(music->Value(), 0.25f);
    EXPECT_FLOAT_EQ(thrust->Value(), 300);
    EXPECT_FLOAT_EQ(weight->Value(), 0.75f);

    // The two sliders are treated differently before saving: a volume is applied while it moves so
    // it can be heard, but neither value is stored yet.
    thrust->SetValue(420);
    music->SetValue(0.8f);
    EXPECT_FLOAT_EQ(AudioController::instance->musicVol, 0.8f) << "the controller follows the slider at once";
    ASSERT_TRUE(Click("OptionsBackButton"));
    EXPECT_FALSE(settings->HasKey(StoredKeys::PlayerThrust));
    EXPECT_FALSE(settings->HasKey(StoredKeys::MusicVolume));
    EXPECT_FLOAT_EQ(AudioController::instance->musicVol, 0.25f) << "leaving without saving takes it back";
    EXPECT_EQ(home->ActiveTab(), 0);

    ASSERT_TRUE(Click("OptionsButton"));
    // Opening the panel again brings back 300, so the 420 dropped by Back does not linger in the
    // slider.
    EXPECT_FLOAT_EQ(thrust->Value(), 300);
    thrust->SetValue(420);
    weight->SetValue(0.5f);
    music->SetValue(0.6f);
    Widget<Slider>("SFXSlider")->SetValue(0.1f);
    ASSERT_TRUE(Click("SaveButton"));
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::PlayerThrust), 420);
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::PlayerWeight), 0.5f);
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::MusicVolume), 0.6f);
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::SFXVolume), 0.1f);
    // The audio source itself has the new volume at once, without reloading the page.
    EXPECT_FLOAT_EQ(AudioController::instance->audioMusic->Volume(), 0.6f);
    EXPECT_EQ(home->ActiveTab(), 0) << "saving closes the panel";
    EXPECT_TRUE(home->gameTitle->ActiveSelf());
}

// The comfort toggles are options like the others: their captions follow each press, Save
// stores them and puts them in force, Back forgets them.
TEST_F(HomePageUITest, OptionsComfortTogglesAreStoredBySaveAndDroppedByBack) {
    OpenHomePage();
    // Looks the button up by name on each call, which works only while the options panel is open,
    // since Find skips inactive objects.
    auto caption = [&](const char* name) { return engine->Find(name)->GetComponentInChildren<Text>()->text; };
    ASSERT_TRUE(Click("OptionsButton"));
    // Pausing when away is on by default and the other two are off, so one press of each stores 0
    // for the first and 1 for the others.
    EXPECT_EQ(caption("PauseWhenAwayButton"), "Pause when away: On");
    EXPECT_EQ(caption("ReduceShakeButton"), "Reduce shake: Off");
    EXPECT_EQ(caption("ReduceFlashesButton"), "Reduce flashes: Off");
    ASSERT_TRUE(Click("ReduceShakeButton"));
    EXPECT_EQ(caption("ReduceShakeButton"), "Reduce shake: On");
    ASSERT_TRUE(Click("OptionsBackButton"));
    // Checks that the key is absent, not merely 0: Back writes nothing.
    EXPECT_FALSE(settings->HasKey(DesktopSettings::kReduceShake));
    EXPECT_FLOAT_EQ(AnimComfort::shakeScale, 1) << "nothing in force without Save";

    ASSERT_TRUE(Click("OptionsButton"));
    EXPECT_EQ(caption("ReduceShakeButton"), "Reduce shake: Off") << "Back took the press back";
    ASSERT_TRUE(Click("ReduceShakeButton"));
    ASSERT_TRUE(Click("ReduceFlashesButton"));
    ASSERT_TRUE(Click("PauseWhenAwayButton"));
    ASSERT_TRUE(Click("SaveButton"));
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceShake, -1), 1);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kReduceFlashes, -1), 1);
    EXPECT_EQ(settings->GetInt(DesktopSettings::kPauseOnFocusLoss, -1), 0);
    EXPECT_FLOAT_EQ(AnimComfort::shakeScale, DesktopSettings::kReducedShake) << "in force at once";
    EXPECT_TRUE(AnimComfort::steadyFlashes);
    EXPECT_EQ(home->ActiveTab(), 0);
    ASSERT_TRUE(Click("OptionsButton"));
    EXPECT_EQ(caption("PauseWhenAwayButton"), "Pause when away: Off") << "the stored choice shows next time";
    // These values are static and outlive the page, so they are put back for the tests that
    // follow.
    AnimComfort::shakeScale = 1;
    AnimComfort::steadyFlashes = false;
}
}  // namespace
