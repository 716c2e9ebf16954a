#include <gtest/gtest.h>

#include "game/CameraController.h"
#include "hazards/HazardFixture.h"
#include "hazards/StormController.h"
#include "hazards/StormStrike.h"
#include "platform/physics/PolygonCollider.h"
#include "scenes/HazardValues.h"

namespace {
class StormControllerTest : public HazardFixture {
protected:
    void Begin(int difficulty) {
        Play(difficulty);
        QuietSky();
    }
    StormController& Storms() { return *RefCast<StormController>(Flow().storms); }
    GameObject& Strike() { return *Storms().storm; }
    bool Striking() { return Strike().ActiveSelf(); }
    // Waits for the next strike to show and lays it across `y`.
    void NextStrikeAt(float y, double limit = 12) {
        ASSERT_TRUE(RunUntil([&] { return !Striking(); }, 3));
        ASSERT_TRUE(RunUntil([&] { return Striking(); }, limit));
        Strike().transform.SetPosition({0, y, 0});
        ASSERT_TRUE(RunUntil([&] { return !Striking(); }, 3)) << "the strike ends itself";
    }
    float Lost() { return Pilot().maxHealth - Pilot().currentHealth; }
};

TEST_F(StormControllerTest, ASecondCallKeepsTheRunningStormsIntervalUntilItEnds) {
    Begin(1);
    Storms().CallStorm(9);
    Storms().CallStorm(4);
    EXPECT_FLOAT_EQ(Storms().stormTimer, 9);
    EXPECT_TRUE(Log::Contains("Storm Called"));
    Storms().EndStorm();
    Storms().CallStorm(4);
    EXPECT_FLOAT_EQ(Storms().stormTimer, 4);
}

TEST_F(StormControllerTest, AStormOfNineStrikesFirstAfterNineSecondsThenEveryNine) {
    Begin(1);
    Storms().CallStorm(9);
    const double called = Time::TimeExact();
    ASSERT_TRUE(RunUntil([&] { return Striking(); }, 12));
    EXPECT_NEAR(Time::TimeExact() - called, 9, 0.05);
    const float h = Game().camController->cameraSize.y;
    EXPECT_EQ(Strike().transform.Position().x, 0);
    EXPECT_LE(std::abs(Strike().transform.Position().y), 0.75f * h);
    ASSERT_TRUE(RunUntil([&] { return !Striking(); }, 3));
    ASSERT_TRUE(RunUntil([&] { return Striking(); }, 12));
    EXPECT_NEAR(Time::TimeExact() - called, 18, 0.1);
}

// 8 on the first hit and a point more for every character hit, boss or player, times the difficulty.
TEST_F(StormControllerTest, TheStrikeGrowsAPointStrongerWithEveryCharacterItHits) {
    for (int difficulty : {1, 0}) {
        Begin(difficulty);
        const float m = Multiplier();
        TestBoss* boss = MakeBoss({6, 5, 0});
        Storms().CallStorm(2);  // longer than a strike lasts, so each shows once where we lay it
        NextStrikeAt(PilotAt().y);
        EXPECT_FLOAT_EQ(Lost(), 8 * m) << "difficulty " << difficulty;
        NextStrikeAt(5);
        EXPECT_FLOAT_EQ(boss->maxHealth - boss->currentHealth, 9 * m);
        NextStrikeAt(PilotAt().y);
        EXPECT_FLOAT_EQ(Lost(), (8 + 10) * m);
        EXPECT_EQ(Strike().GetComponent<StormStrike>()->damage, 11);
    }
}

// The flash shakes the bolt, not its collider: a pilot that stays inside the strike from
// its first flash to its end is hit once, wherever across the bolt it is, edges included.
TEST_F(StormControllerTest, APilotInsideAStrikeForItsWholeFlashIsHitOnce) {
    Begin(1);
    const float m = Multiplier();
    const Bounds body = Pilot().GetComponent<PolygonCollider>()->Bounds();
    const float half = HazardValues::strikeThickness / 2;
    const struct {
        const char* where;
        float y;
    } cases[] = {
        {"across the middle", body.center.y},
        {"just inside the top edge", body.max.y + half - 0.02f},
        {"just inside the bottom edge", body.min.y - half + 0.02f},
    };
    Storms().CallStorm(2);
    for (const auto& c : cases) {
        const float before = Lost();
        NextStrikeAt(c.y);
        EXPECT_FLOAT_EQ(Lost() - before,
                        static_cast<float>(Strike().GetComponent<StormStrike>()->damage - 1) * m)
            << c.where;
        EXPECT_NEAR(PilotAt().y, 0, 1e-4) << "the pilot hung still";
    }
    EXPECT_EQ(Strike().GetComponent<StormStrike>()->damage, 8 + 3) << "one hit a strike";
}

TEST_F(StormControllerTest, NoStrikeAfterTheRunHasEnded) {
    Begin(1);
    Storms().CallStorm(1);
    Game().ShowGameOver();
    Seconds(4);
    EXPECT_FALSE(Striking());
}
}  // namespace
