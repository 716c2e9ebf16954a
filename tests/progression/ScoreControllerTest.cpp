/*
 * Loads the play scene at a chosen difficulty and checks what reaches the score, the high score
 * text and the stored statistics. Stored values are written before the load, so the scene starts
 * from them. Points are measured as differences or topped up to a target, so what the first frame
 * adds does not matter.
 */
#include "progression/ScoreController.h"

#include <gtest/gtest.h>

#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class ScoreTest : public SceneFixture {
protected:
    // The setting must be stored before the load. The reference belongs to the scene just loaded,
    // so call this again rather than keep an old one.
    ScoreController& Score(int difficulty) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        Load("MainNewSet");
        Frames(1);
        return *ScoreController::instance;
    }
};

TEST_F(ScoreTest, KillPointsFollowTheDifficultyFactor) {
    const struct {
        int difficulty;
        float points;
    } cases[] = {{0, 75}, {1, 100}, {2, 125}, {3, 150}};
    for (const auto& c : cases) {
        ScoreController& s = Score(c.difficulty);
        const float before = s.Score();
        s.AddScore(100);
        EXPECT_FLOAT_EQ(s.Score() - before, c.points) << "difficulty " << c.difficulty;
    }
}

TEST_F(ScoreTest, TimePointsAccrueOnlyWhileTheStageClockRuns) {
    ScoreController& s = Score(0);
    ASSERT_TRUE(RunUntil([&] { return s.playMode->startTimer; }, 20));
    GameController::instance->player->isImmune = true;  // untapped, the player would die before 20 s
    const float start = s.Score();
    // 20 s at 1 point a second times 0.75 gives 15; the tolerance covers the frame steps.
    Seconds(20);
    EXPECT_NEAR(s.Score() - start, 15, 0.05) << "1 point a second at 0.75 on Easy";
}

TEST_F(ScoreTest, EqualToTheStoredHighScoreIsNotNewAndLateKillsCountNothing) {
    settings->SetFloat(StoredKeys::HighScore, 100);
    ScoreController& s = Score(1);
    // Normal has a factor of 1, so the missing points bring the score to the stored 100 exactly.
    s.AddScore(100 - s.Score());
    EXPECT_FALSE(s.NewHighScore());
    s.AddScore(1);
    EXPECT_TRUE(s.NewHighScore());
    EXPECT_EQ(s.highScoreText->text, "101");
    GameController::instance->sceneComplete = true;
    s.AddScore(500);
    EXPECT_NEAR(s.Score(), 101, 0.01);
}

TEST_F(ScoreTest, StatisticsSaveTwiceCountsOnceAndKeepsTheStageRecord) {
    settings->SetInt("1HighestStage", 3);
    Score(1);
    auto* stats = GameController::instance->player->GetComponent<PlayerStatistics>();
    stats->TotalShotsFired();
    stats->TotalShotsFired();
    stats->ShotHit();
    stats->HighestCrit(40);
    stats->HighestCrit(20);
    stats->SaveStatistics();
    // A second save that added the shots again would store 4 instead of 2.
    stats->SaveStatistics();
    EXPECT_FLOAT_EQ(settings->GetFloat("1TotalShotsFired", 0), 2);
    EXPECT_FLOAT_EQ(settings->GetFloat("1HitAccuracy", 0), 50);
    EXPECT_FLOAT_EQ(settings->GetFloat("1HighestCrit", 0), 40);
    EXPECT_EQ(settings->GetInt("1HighestStage", 0), 3) << "stage 1 does not beat the record";
    // Three new stages after stage 1 reach stage 4, one above the stored record of 3.
    for (int i = 0; i < 3; ++i) stats->NewStage();
    stats->SaveStatistics();
    EXPECT_EQ(settings->GetInt("1HighestStage", 0), 4);
    EXPECT_TRUE(Log::Contains("New high stage reached!"));
    EXPECT_LT(stats->SharpShooter(), 90);
}
}  // namespace
