/*
 * Plays runs of the real play scene and checks the rules that span its parts: countdown, stage
 * clock, pause, endings, and the records written to the settings. A test first plants stored keys,
 * then calls StartRun to load the scene and UntilPlay to pass the countdown. After that it steps
 * time or triggers an ending directly, and reads the result from the controllers, the HUD or the
 * settings. Stored keys outlive a scene load within a test, which the tests with several runs rely
 * on.
 */
#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayMode.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class PlaySceneTest : public SceneFixture {
protected:
    // The settings go in before the load, so that the new scene finds them when it starts.
    void StartRun(int difficulty) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
    }
    GameController& Game() { return *GameController::instance; }
    // Looked up afresh on each call, so it still finds the right object after a test has loaded
    // the scene again.
    PlayMode& Flow() { return *engine->FindObjectOfType<PlayMode>(true); }
    // Runs until play begins (the start countdown is over).
    void UntilPlay() {
        ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    }
    // Without taps the player falls out and dies within seconds; runs about the stage clock keep it alive.
    void KeepPlayerAlive() { Game().player->isImmune = true; }
    double PlayTime() const { return Time::TimeExact() - playStart; }
    double playStart = 0;
};

TEST_F(PlaySceneTest, PlayBeginsAfterTheFiveSecondCountdown) {
    StartRun(1);
    Frames(1);
    EXPECT_FALSE(Game().playerReady);
    UntilPlay();
    EXPECT_NEAR(Time::TimeExact(), 5.0, 0.05);
    EXPECT_EQ(Flow().CurrentStage(), 1);
}

TEST_F(PlaySceneTest, OnNormalTheBossStageBeginsAfter45SecondsAndTheNextOddStageIs5SecondsLonger) {
    StartRun(1);
    UntilPlay();
    KeepPlayerAlive();
    ASSERT_TRUE(RunUntil([&] { return Flow().CurrentStage() >= 2; }, 60));
    // The boss holds the clock until it is beaten.
    ASSERT_TRUE(BossController::instance->bossActive);
    // These 20 s are what the gap between the starts of stages 2 and 3 is measured against below.
    Seconds(20);
    EXPECT_EQ(Flow().CurrentStage(), 2);
    Bosses* boss = BossController::instance->CurrentBoss();
    // Immunity has to go first, or the blow could be ignored. One point more than the remaining
    // health makes it fatal.
    boss->isImmune = false;
    boss->TakeDamage(boss->CurrentHealth() + 1);
    ASSERT_TRUE(RunUntil([&] { return Flow().CurrentStage() >= 4; }, 200));
    // Index 0 is stage 1, so starts[1] belongs to stage 2. Times count from the start of play, not
    // from the load: 45, without the 5 s countdown. Stage 3 then lasts 45 + 5 = 50 s.
    const auto& starts = Flow().StageStarts();
    ASSERT_GE(starts.size(), 4u);
    EXPECT_NEAR(starts[1], 45.0, 0.05) << "stage 2, the boss stage";
    EXPECT_NEAR(starts[2] - starts[1], 20.0, 0.05) << "stage 3 begins once the boss is beaten";
    EXPECT_NEAR(starts[3] - starts[2], 50.0, 0.05) << "and runs 5 s longer";
}

TEST_F(PlaySceneTest, StageLengthFollowsTheDifficulty) {
    const struct {
        int difficulty;
        float length;
    } cases[] = {{0, 35}, {1, 45}, {2, 50}, {3, 60}};
    // Each pass loads the scene again with another difficulty, and two frames give it time to
    // apply the setting.
    for (const auto& c : cases) {
        StartRun(c.difficulty);
        Frames(2);
        EXPECT_FLOAT_EQ(Flow().stageDuration, c.length) << "difficulty " << c.difficulty;
        EXPECT_EQ(Flow().deathTimerOn, c.difficulty == 3);
    }
}

TEST_F(PlaySceneTest, OnBrutalTheDeathTimerRunsAndShows) {
    StartRun(3);
    UntilPlay();
    KeepPlayerAlive();
    const float start = Flow().deathTimer;
    // Half a second short of the minute mark, so a frame either way shows the same time.
    Seconds(9.5);
    EXPECT_NEAR(start - Flow().deathTimer, 9.5, 0.05);
    GameUI* ui = Game().ui.Get();
    ASSERT_TRUE(ui->deathTimerPanel);
    EXPECT_TRUE(ui->deathTimerPanel->ActiveSelf());
    // After 9.5 s a timer of 20 minutes has 1190.5 s left, which reads 19:50 with the half second
    // dropped.
    EXPECT_EQ(ui->deathTimerText->text, "19:50");
}

TEST_F(PlaySceneTest, PauseHoldsTheClockAtTimeScaleZero) {
    StartRun(1);
    UntilPlay();
    Seconds(2);
    Game().ui->PauseGame();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    const float stageTime = Flow().time;
    const float score = ScoreController::instance->Score();
    Seconds(5);
    // Exact equality is meant: frames still run during these 5 s, but at time scale zero they must
    // add nothing at all.
    EXPECT_EQ(Flow().time, stageTime);
    EXPECT_EQ(ScoreController::instance->Score(), score);
    Game().ui->UnPauseGame();
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(PlaySceneTest, HighScoreAndItsHolderAreStoredAtTheEndOnlyWhenBeaten) {
    settings->SetFloat(StoredKeys::HighScore, 1000);
    settings->SetString(StoredKeys::HighScoreName, "Grace");
    StartRun(1);
    UntilPlay();
    // Ten seconds of play must score less than the planted 1000, or the record would rightly
    // change hands.
    Seconds(10);
    Game().ShowGameOver();
    Frames(1);
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::HighScore, 0), 1000);
    EXPECT_EQ(settings->GetString(StoredKeys::HighScoreName), "Grace");

    // With the record gone the score to beat is 0, so the second run wins with any points. Grace's
    // name is still stored and has to be overwritten.
    settings->DeleteKey(StoredKeys::HighScore);
    StartRun(1);
    UntilPlay();
    Seconds(10);
    // Read before the end is triggered, so the stored record must equal the score at that moment,
    // with nothing added afterwards.
    const float score = ScoreController::instance->Score();
    EXPECT_GT(score, 0);
    Game().ShowGameOver();
    Frames(1);
    EXPECT_FLOAT_EQ(settings->GetFloat(StoredKeys::HighScore, 0), score);
    EXPECT_EQ(settings->GetString(StoredKeys::HighScoreName), "Ada");
}

TEST_F(PlaySceneTest, StatisticsKeysCarryTheDifficultyDigit) {
    StartRun(2);
    UntilPlay();
    Game().player->GetComponent<PlayerStatistics>()->MinionKilled();
    Game().ShowGameOver();
    Frames(1);
    // The leading 2 is the difficulty given to StartRun. A default of -1 tells a missing key from
    // a stored zero.
    EXPECT_EQ(settings->GetInt("2MinionsKilled", -1), 1);
    EXPECT_EQ(settings->GetInt("2HighestStage", -1), 1);
    EXPECT_FALSE(settings->HasKey("1MinionsKilled"));
    EXPECT_FALSE(settings->HasKey("2HitAccuracy")) << "no shot fired, no accuracy";
}

TEST_F(PlaySceneTest, GameOverPanelComesThreeSecondsAfterTheEndAndATapRestarts) {
    StartRun(1);
    UntilPlay();
    Game().ShowGameOver();
    EXPECT_TRUE(Game().sceneComplete);
    Seconds(2.9);
    // About 2.9 s plus one frame have passed, still short of 3. The 0.2 s that follow carry the
    // run to roughly 3.1 s, past the mark.
    FrameWithTap();  // too early: nothing
    EXPECT_FALSE(Game().gameOver);
    Seconds(0.2);
    EXPECT_TRUE(Game().gameOver);
    EXPECT_TRUE(Game().ui->gameOverText->ActiveSelf());
    // This handle turns false when its controller is destroyed. The static instance could not show
    // that, since the reloaded scene sets it again.
    Ref<GameController> before(GameController::instance);
    FrameWithTap();
    Frames(1);
    EXPECT_FALSE(before) << "the play scene reloaded";
    EXPECT_EQ(engine->ActiveSceneName(), "MainNewSet");
    EXPECT_FALSE(GameController::instance->sceneComplete);
}

TEST_F(PlaySceneTest, LevelCompleteOnEasyRecordsModeAndIronManButNotFlawless) {
    StartRun(0);
    UntilPlay();
    Game().ShowLevelComplete();
    EXPECT_EQ(settings->GetInt(StoredKeys::EasyModeComplete, 0), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::IronManEasy, 0), 1);
    EXPECT_FALSE(settings->HasKey(StoredKeys::Flawless));
    EXPECT_FALSE(settings->HasKey(StoredKeys::SharpShooter));
    // An achievement was earned, so "Achievement Unlocked!" shows for 2 s before the panel.
    Frames(1);
    EXPECT_EQ(Game().ui->showMsgText->text, "Achievement Unlocked!");
    // With the frame above, this stops just before 3 s and the next wait crosses it, so the
    // message delays the panel no further than after a lost run.
    Seconds(2.9);
    EXPECT_FALSE(Game().levelComplete);
    Seconds(0.2);
    EXPECT_TRUE(Game().levelComplete);
    FrameWithTap();
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "StartPage");
}

TEST_F(PlaySceneTest, BrutalFlawlessWinWritesBothFlawlessKeysButNoIronManKeyOfItsOwn) {
    // Planted in place of three earlier wins, so that this one win on Brutal completes the set.
    settings->SetInt(StoredKeys::IronManEasy, 1);
    settings->SetInt(StoredKeys::IronManNormal, 1);
    settings->SetInt(StoredKeys::IronManHard, 1);
    StartRun(3);
    UntilPlay();
    Game().ShowLevelComplete();
    EXPECT_EQ(settings->GetInt(StoredKeys::BrutalFlawless, 0), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::Flawless, 0), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::BrutalModeComplete, 0), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::IronMan, 0), 1)
        << "the three other difficulties were already won unhurt";
}

TEST_F(PlaySceneTest, ASecondWinOnTheSameDifficultyShowsThePanelWithoutTheMessage) {
    settings->SetInt(StoredKeys::NormalModeComplete, 1);
    settings->SetInt(StoredKeys::Flawless, 1);
    settings->SetInt(StoredKeys::IronManNormal, 1);
    StartRun(1);
    UntilPlay();
    // Marks the run as one in which the player was hurt, so it cannot earn an unhurt win. The
    // planted keys cover the rest, leaving nothing new to announce.
    Game().player->hit = true;
    Game().ShowLevelComplete();
    Frames(1);
    EXPECT_EQ(Game().ui->showMsgText->text, "");
    Seconds(3.05);
    EXPECT_TRUE(Game().levelComplete);
}

TEST_F(PlaySceneTest, FullMoonRaisesTheDamageOnceAndShowsItsMessage) {
    StartRun(1);
    UntilPlay();
    KeepPlayerAlive();
    GameObject* moon = Flow().moon.Get();
    ASSERT_NE(moon, nullptr);
    // The wait is long because the moon has to travel its cycle. Immunity keeps the run going
    // meanwhile.
    ASSERT_TRUE(RunUntil([&] { return Flow().MoonFull(); }, 200))
        << "the moon rests at its full height on its cycle";
    EXPECT_NEAR(moon->transform.Position().y, PlayMode::fullMoonHeight, PlayMode::fullMoonTolerance);
    EXPECT_FLOAT_EQ(GameSettings::instance->DamageMultiplyer(), 1.1f);
    Frames(1);
    EXPECT_EQ(Game().ui->showMsgText->text, "Moon Full");
    ASSERT_TRUE(RunUntil([&] { return !Flow().MoonFull(); }, 60));
    // A raise repeated on each full-moon frame would compound, 1.1 then 1.21, and taking it off
    // once would not lead back to 1.
    EXPECT_FLOAT_EQ(GameSettings::instance->DamageMultiplyer(), 1.0f);
}

TEST_F(PlaySceneTest, UnknownStoredDifficultyLogsAndRunsWithoutCrashing) {
    // The other tests use difficulties 0 to 3, so 7 matches none of them.
    StartRun(7);
    Seconds(8);
    EXPECT_TRUE(Log::Contains("Error on game mode display"));
    EXPECT_EQ(Flow().stageDuration, 45) << "the scene's own stage length stands";
}
}  // namespace
