/*
 * Plays the game scene against a scripted advertisement provider and checks when an advertisement
 * appears and what the game does with its result. Pausing, reviving and tapping on after a game
 * over share one stored counter: three occasions pass without an advertisement, the fourth shows
 * one and sets the counter back to 0. Play loads the scene with a chosen counter, so Play(3) makes
 * the very next occasion the one with the advertisement. Leaving the credits skips this rationing.
 * Tests that install their own provider put the scripted one back before they end.
 */
#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "frontend/Ads.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
// The play scene's advertisement occasions, with scripted advertisements.
class AdsTest : public SceneFixture {
protected:
    // These settings are written before Play loads the scene, so the run starts with them in
    // place. CheatDeath set to 1 is what makes KillingBlow open the panel instead of ending the
    // run.
    void SetUp() override {
        SceneFixture::SetUp();
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetInt(StoredKeys::CheatDeath, 1);
    }
    // The counter has to be stored before Load, because Ads takes its starting value from the
    // settings when a run begins. An ASSERT that fails in here ends only this helper, and the test
    // itself carries on. Calling Play again within one test builds a new scene and replaces the
    // three cached pointers.
    void Play(int storedCounter = 0) {
        settings->SetInt(StoredKeys::AdCounter, storedCounter);
        Load("MainNewSet");
        Frames(1);
        game = GameController::instance;
        ASSERT_NE(game, nullptr);
        ui = game->ui.Get();
        adsRef = game->ads;
        ASSERT_TRUE(ui && adsRef && game->GetPilot());
        // Cleared last, so that Shows() lists only what the test itself causes.
        ads.ClearRecords();
    }
    Ads& A() { return *adsRef; }
    // The default of -1 tells a counter that was never stored from one stored as 0.
    int Stored() { return settings->GetInt(StoredKeys::AdCounter, -1); }
    void Resume() {
        ui->ExitOptions();
        Frames(1);
    }
    // The killing blow that the cheat-death trait catches.
    void KillingBlow() {
        // The damage is taken from the current health, so it exceeds it by 50 whatever the player
        // has at that point.
        game->player->TakeDamage(game->player->CurrentHealth() + 50);
        Frames(1);
        ASSERT_TRUE(ui->cheatDeathPanel->ActiveSelf());
    }
    // Not a plain query: it runs two frames so that a requested load can happen. The old Ads
    // object goes away with its scene, which empties adsRef. After a true result game and ui point
    // into the old scene and must be fetched again before use.
    bool Reloaded() {
        Frames(2);
        return !adsRef;
    }

    GameController* game = nullptr;
    GameUI* ui = nullptr;
    // A Ref, unlike the two raw pointers above, can be tested after its object is destroyed, and
    // Reloaded depends on that.
    Ref<Ads> adsRef;
};

TEST_F(AdsTest, EveryFourthPauseShowsAnAdvertisement) {
    Play();
    // From a stored 0 the three pauses leave 1, 2 and 3 without an advertisement; the fourth,
    // below, shows one and stores 0.
    for (int i = 1; i <= 3; ++i) {
        ui->PauseButton();
        EXPECT_TRUE(ui->optionsMenu->ActiveSelf());
        EXPECT_TRUE(game->gamePaused);
        EXPECT_EQ(A().AdCounter(), i);
        EXPECT_EQ(Stored(), i);
        Resume();
    }
    EXPECT_TRUE(ads.Shows().empty());
    ui->PauseButton();
    ASSERT_EQ(ads.Shows().size(), 1u);
    EXPECT_EQ(ads.Shows()[0].placement, "video");
    // The pause passes no result handler, so opening the menu does not depend on how the
    // advertisement ends.
    EXPECT_FALSE(ads.Shows()[0].hadHandler);
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(ui->optionsMenu->ActiveSelf()) << "the menu opens after the advertisement in any case";
}

TEST_F(AdsTest, ThePauseButtonGoesThroughTheRationing) {
    Play(3);
    GameObject* button = ui->optionsButton.Get();
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(ads.Shows().size(), 1u);
    EXPECT_TRUE(ui->optionsMenu->ActiveSelf());
}

TEST_F(AdsTest, PauseIsRefusedWithAPanelUpOrTheRunOver) {
    // Starting at 2, a press counted by mistake would show as 3 without the reset to 0 that an
    // advertisement brings.
    Play(2);
    ui->CheatDeathPanel();
    ui->PauseButton();
    EXPECT_FALSE(ui->optionsMenu->ActiveSelf());
    EXPECT_EQ(Stored(), 2) << "not even the counter moves";
    ui->CloseCheatDeathPanel();

    ui->optionsLocked = true;
    ui->PauseButton();
    EXPECT_FALSE(ui->optionsMenu->ActiveSelf());
    ui->optionsLocked = false;

    ui->PauseButton();
    // The first press moved the counter from 2 to 3. Were this one counted, it would be the fourth
    // occasion and would store 0.
    ui->PauseButton();
    EXPECT_EQ(Stored(), 3) << "a second press with the menu open counts nothing";
    Resume();

    game->sceneComplete = true;
    game->gameOver = true;
    ui->PauseButton();
    EXPECT_FALSE(ui->optionsMenu->ActiveSelf()) << "on the game-over panel there is nothing to pause";
    EXPECT_EQ(Stored(), 3);
}

TEST_F(AdsTest, PausingDuringTheCountdownHoldsItUntilResumed) {
    Play();
    Seconds(1);
    ui->PauseButton();
    // Ten seconds would outlast the rest of the countdown if it were running; after resuming, six
    // are enough for it to finish.
    Seconds(10);
    EXPECT_FALSE(game->playerReady) << "the countdown stands still while paused";
    Resume();
    EXPECT_TRUE(RunUntil([this] { return game->playerReady; }, 6));
}

TEST_F(AdsTest, OneCounterAcrossPauseReviveAndGameOver) {
    Play();
    ui->PauseButton();  // 1
    Resume();
    KillingBlow();
    ASSERT_TRUE(engine->Find("ReviveButton")->GetComponent<Button>()->Click());  // 2: revived at once
    EXPECT_TRUE(ads.Shows().empty());
    EXPECT_FALSE(ui->cheatDeathPanel->ActiveSelf());
    EXPECT_FALSE(game->player->IsDead());
    EXPECT_GT(game->player->CurrentHealth(), 0);
    EXPECT_EQ(Stored(), 2);

    // The two flags put the run in its finished state directly, where a tap asks for the next run.
    game->gameOver = true;
    game->sceneComplete = true;
    FrameWithTap();  // 3: reloads at once
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Stored(), 3);
    EXPECT_TRUE(ads.Shows().empty());

    // The reload destroyed the former controller and Ads, so both are fetched from the new scene.
    game = GameController::instance;
    adsRef = game->ads;
    EXPECT_EQ(adsRef->AdCounter(), 3) << "the next run reads the stored counter";
    game->gameOver = true;
    game->sceneComplete = true;
    FrameWithTap();  // 4: an advertisement, then the reload
    ASSERT_EQ(ads.Shows().size(), 1u);
    // Here a handler is passed, because the reload waits for the result.
    EXPECT_TRUE(ads.Shows()[0].hadHandler);
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(Reloaded());
}

TEST_F(AdsTest, AReviveWithAnAdvertisementNeedsItWatchedToTheEnd) {
    const struct {
        ScriptedAdProvider::Mode mode;
        bool revived;
    } cases[] = {{ScriptedAdProvider::Mode::Finish, true},
                 {ScriptedAdProvider::Mode::Skip, false},
                 {ScriptedAdProvider::Mode::Fail, false}};
    for (const auto& c : cases) {
        Play(3);
        ads.SetMode(c.mode);
        KillingBlow();
        Log::StartCapture();
        A().ShowReviveAd();
        EXPECT_EQ(Stored(), 0);
        if (c.revived) {
            // Reloaded runs two frames and finds the same scene, so game and ui are still valid
            // for the checks that follow.
            EXPECT_FALSE(Reloaded());
            EXPECT_FALSE(game->player->IsDead());
            EXPECT_FALSE(ui->cheatDeathPanel->ActiveSelf());
        } else {
            EXPECT_TRUE(Log::Contains("We've accessed the Revive else statement"));
            EXPECT_TRUE(Reloaded()) << "the level restarts";
        }
    }
}

TEST_F(AdsTest, AGameOverAdvertisementReloadsHoweverItEnds) {
    for (auto mode : {ScriptedAdProvider::Mode::Finish, ScriptedAdProvider::Mode::Skip,
                      ScriptedAdProvider::Mode::Fail, ScriptedAdProvider::Mode::None}) {
        Play(3);
        ads.SetMode(mode);
        A().ShowGameOverAd();
        EXPECT_TRUE(Reloaded());
    }
}

TEST_F(AdsTest, TapsWhileTheGameOverAdvertisementPlaysShowNoSecondOne) {
    Play(3);
    // Deferred results are held back until ads.Update, which keeps the advertisement playing
    // across the three taps.
    ads.SetDeferred(true);
    game->gameOver = true;
    game->sceneComplete = true;
    FrameWithTap();
    FrameWithTap();
    FrameWithTap();
    EXPECT_EQ(ads.Shows().size(), 1u);
    EXPECT_TRUE(A().AdShowing());
    ads.Update(kFrame);
    EXPECT_TRUE(Reloaded());
}

TEST_F(AdsTest, AnAdvertisementThatNeverReportsCountsAsFailed) {
    Play(3);
    // Claims to be ready and then drops the handler, so the result the game waits for never
    // arrives.
    struct Silent : AdService {
        void Initialize(std::string_view, bool) override {}
        bool IsReady(std::string_view) const override { return true; }
        void Show(std::string_view) override {}
        void Show(std::string_view, ResultHandler) override {}
    } silent;
    AdService::SetCurrent(&silent);
    KillingBlow();
    A().ShowReviveAd();
    // The wait is still on after these 30 frames and the two in Reloaded; with 90 more, 122 in
    // all, it has run out.
    Frames(30);
    EXPECT_FALSE(Reloaded()) << "still waiting";
    Frames(90);
    EXPECT_TRUE(Log::Contains("never reported; going on as failed"));
    AdService::SetCurrent(&ads);
    EXPECT_TRUE(Reloaded()) << "a failed revive restarts the level";
}

TEST_F(AdsTest, AResultAfterTheSceneWasLeftIsIgnored) {
    Play(3);
    ads.SetDeferred(true);
    A().ShowGameOverAd();
    ui->StartPage();
    Frames(2);
    ASSERT_EQ(engine->ActiveSceneName(), "StartPage");
    Log::StartCapture();
    // Delivers the held result now that the play scene and its Ads object are gone; it must
    // neither fail nor load another scene.
    ads.Update(kFrame);
    Frames(2);
    EXPECT_TRUE(Log::Contains("reported after its scene was left"));
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
}

TEST_F(AdsTest, LeavingTheCreditsAlwaysShowsARewardedVideoAndGoesHome) {
    for (auto mode :
         {ScriptedAdProvider::Mode::Finish, ScriptedAdProvider::Mode::Skip, ScriptedAdProvider::Mode::Fail}) {
        // From 1 a rationed occasion would only store 2. An advertisement and a stored 0 show that
        // the credits bypass the count.
        Play(1);
        ads.SetMode(mode);
        // The panel has to be active first, since Find does not see inactive objects.
        ui->creditsPanel->SetActive(true);
        Frames(1);
        ASSERT_TRUE(engine->Find("CreditsHomeButton")->GetComponent<Button>()->Click());
        ASSERT_EQ(ads.Shows().size(), 1u);
        EXPECT_EQ(ads.Shows()[0].placement, "rewardedVideo");
        EXPECT_EQ(Stored(), 0);
        Frames(2);
        EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
    }
}
}  // namespace

namespace {
TEST_F(AdsTest, TheRunStaysPausedWhileThePauseAdvertisementPlays) {
    Play(3);
    ads.SetDeferred(true);
    // Reports an advertisement on screen for as long as the flag is set, so the test decides when
    // it ends.
    struct Showing : AdService {
        bool on = true;
        void Initialize(std::string_view, bool) override {}
        bool IsReady(std::string_view) const override { return true; }
        void Show(std::string_view) override {}
        void Show(std::string_view, ResultHandler) override {}
        bool IsShowing() const override { return on; }
    } showing;
    AdService::SetCurrent(&showing);
    ui->PauseButton();
    // Closing the menu is refused while the provider reports an advertisement showing; the same
    // call succeeds once the flag is cleared.
    ui->ExitOptions();
    Frames(1);
    EXPECT_TRUE(game->gamePaused);
    EXPECT_TRUE(ui->optionsMenu->ActiveSelf());
    showing.on = false;
    ui->ExitOptions();
    Frames(1);
    EXPECT_FALSE(game->gamePaused);
    AdService::SetCurrent(&ads);
}
}  // namespace

namespace {
TEST_F(AdsTest, PausingDuringABossDeathHoldsItAndTheRunGoesOnAfter) {
    Play();
    ASSERT_TRUE(RunUntil([this] { return game->playerReady; }, 10));
    BossController* bosses = BossController::instance;
    ASSERT_NE(bosses, nullptr);
    bosses->SpawnBoss();
    Ref<Bosses> boss = bosses->CurrentBoss();
    ASSERT_TRUE(boss);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The blow is repeated until the boss counts as dead, so the test does not rely on the
            // first one landing.
            if (boss && !boss->IsDead()) boss->TakeDamage(1e7f);
            return boss && boss->IsDead();
        },
        30));
    ui->PauseButton();
    EXPECT_TRUE(ui->optionsMenu->ActiveSelf());
    Frames(1);  // the controller turns the pause into time scale 0
    const double clock = Time::TimeExact();
    Seconds(8);
    EXPECT_DOUBLE_EQ(Time::TimeExact(), clock) << "nothing of the death sequence runs while paused";
    Resume();
    EXPECT_FALSE(game->gamePaused);
    // The boss may be destroyed or only deactivated, so the Ref is tested before it is followed.
    EXPECT_TRUE(RunUntil([&] { return !boss || !boss->gameObject->ActiveSelf(); }, 8));
    EXPECT_FALSE(bosses->bossActive);
    EXPECT_FALSE(game->sceneComplete) << "one boss down, the campaign goes on";
}
}  // namespace
