/*
 * Fights the airship boss in a running scene and checks its cannon cycle: arrival, warm-up, the
 * sight's hunt, the lock, the strike and the new search. Begin starts the fight, PutHero sets the
 * player's height, and RunUntil steps frames until a state is reached, so that times can be
 * measured from that moment. Later tests cover the enraged state, the damage, a death during a
 * lock and heap use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/Airship.h"
#include "bosses/BossSceneFixture.h"
#include "bosses/Crosshair.h"
#include "hazards/Explosion.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossValues.h"
#include "support/AllocationCounter.h"

namespace {
class AirshipTest : public BossSceneFixture {
protected:
    Airship& Blimp() { return Boss<Airship>(); }
    Crosshair* Sight() { return Blimp().cHair.Get(); }
    void UntilSight() {
        ASSERT_TRUE(RunUntil([&] { return Sight() != nullptr; }, 20));
    }
    float SightY() { return Sight()->transform().Position().y; }
    Explosion* Strike() { return engine->FindObjectOfType<Explosion>(); }
};

TEST_F(AirshipTest, ItFliesToItsPointWarmsUpAndPutsTheSightOnTheLineAtMinusFour) {
    Begin("The Blimp");
    ASSERT_TRUE(RunUntil([&] { return Blimp().inPosition; }, 20));
    EXPECT_FLOAT_EQ(Blimp().transform().Position().x, BossValues::airshipTarget.x);
    EXPECT_TRUE(Blimp().CanTalk());
    const double arrived = Now();
    UntilSight();
    // Frames are 1/60 s long, so an event can only be seen at a frame's end; two frames of
    // tolerance absorb that.
    EXPECT_NEAR(Now() - arrived, BossValues::airshipCannonStartUp, 2.0 / 60);
    EXPECT_FLOAT_EQ(Sight()->transform().Position().x, Crosshair::kLineX);
    EXPECT_TRUE(Blimp().cannonActive);
}

TEST_F(AirshipTest, AStillPlayerIsLockedOnArrivalAndStruckThreeSecondsLaterWhereTheSightStands) {
    Begin("The Blimp");
    PutHero(2);
    UntilSight();
    ASSERT_TRUE(RunUntil([&] { return Sight()->playerLocked; }, 6));
    const double locked = Now();
    EXPECT_FLOAT_EQ(SightY(), 2) << "locked at the player's height";
    EXPECT_EQ(Sight()->GetComponent<SpriteRenderer>()->color, BossValues::crosshairLockColour);
    // Counted from here because earlier launches may already be in the total. The checks at 0.45 s
    // and 0.55 s then enclose the expected 0.5 s.
    const int rockets = SoundCount("FireRocket");
    Seconds(0.45);
    EXPECT_EQ(SoundCount("FireRocket"), rockets);
    Seconds(0.1);
    EXPECT_EQ(SoundCount("FireRocket"), rockets + 1) << "the launch sound 0.5 s after the lock";
    PutHero(-3);  // the player moves; the sight does not
    ASSERT_TRUE(RunUntil([&] { return Strike() != nullptr; }, 3));
    EXPECT_NEAR(Now() - locked, 3, 2.0 / 60);
    EXPECT_FLOAT_EQ(Strike()->transform().Position().y, 2);
    EXPECT_FLOAT_EQ(SightY(), 2);
    ASSERT_TRUE(RunUntil([&] { return !Sight()->playerLocked; }, 3));
    EXPECT_NEAR(Now() - locked, 5, 2.0 / 60) << "the search starts again 5 s after the lock";
    EXPECT_EQ(Sight()->GetComponent<SpriteRenderer>()->color, Color::White());
}

TEST_F(AirshipTest, AMovingPlayerIsLockedOnSixSecondsIntoTheSearch) {
    Begin("The Blimp");
    UntilSight();
    const double start = Now();
    // The player keeps hopping between two heights the sight never settles on.
    for (int i = 0; i < 60 * 8 && !Sight()->playerLocked; ++i) {
        // The height changes every 20 frames: 5 for frames 0 to 19, -5 for 20 to 39, and so on.
        PutHero((i / 20) % 2 == 0 ? 5.0f : -5.0f);
        Frames(1);
    }
    ASSERT_TRUE(Sight()->playerLocked);
    EXPECT_NEAR(Now() - start, 6, 2.0 / 60);
}

TEST_F(AirshipTest, EnragedTheSightHuntsTwiceAsFastOnce) {
    Begin("The Blimp");
    PutHero(5);
    UntilSight();
    const float speed = Sight()->moveSpeed;
    Airship& b = Blimp();
    // Both flags are cleared so that the damage below is not blocked; 85% of full health leaves
    // 15%.
    b.isImmune = false;
    b.bossRequiresImmunityCheck = false;
    b.TakeDamage(b.MaxHealth() * 0.85f);  // into the enrage band
    Frames(3);
    EXPECT_TRUE(b.HasEnraged());
    EXPECT_FLOAT_EQ(Sight()->moveSpeed, speed * 2);
    Seconds(3);
    EXPECT_FLOAT_EQ(Sight()->moveSpeed, speed * 2) << "doubled once, not every frame";
}

TEST_F(AirshipTest, TheStrikeHurtsAPlayerStillThereOnceByTheCannonDamage) {
    Begin("The Blimp");
    PutHero(1);
    Hero().isImmune = false;
    Vector3 at = Hero().transform().Position();
    // PutHero sets only the height used for the lock, so the player is moved sideways here, to one
    // unit from the sight's line.
    at.x = Crosshair::kLineX + 1.0f;  // within the blast's reach
    Hero().transform().SetPosition(at);
    UntilSight();
    ASSERT_TRUE(RunUntil([&] { return Sight()->playerLocked; }, 6));
    const float before = Hero().CurrentHealth();
    ASSERT_TRUE(RunUntil([&] { return Strike() != nullptr; }, 4));
    // Waits while the explosion is still around the player, so that a second hit would show as
    // more than one cannon damage.
    Seconds(0.9);
    EXPECT_NEAR(before - Hero().CurrentHealth(), Blimp().CannonDamage(), 0.01);
}

TEST_F(AirshipTest, KilledWhileLockedItFallsTheSightGoesAndNoStrikeComes) {
    Begin("The Blimp", 3);
    PutHero(1);
    UntilSight();
    ASSERT_TRUE(RunUntil([&] { return Sight()->playerLocked; }, 6));
    Airship& b = Blimp();
    b.isImmune = false;
    b.bossRequiresImmunityCheck = false;
    const float y = b.transform().Position().y;
    b.TakeDamage(b.CurrentHealth());
    Frames(2);
    EXPECT_EQ(b.cHair.Get(), nullptr);
    // The strike was due 3 s after the lock, so 4 s is long enough to show that it was cancelled.
    Seconds(4);
    EXPECT_EQ(Strike(), nullptr);
    EXPECT_LT(b.transform().Position().y, y - 3) << "it falls";
    EXPECT_EQ(settings->GetInt(StoredKeys::BrutalFourthBossKill, 0), 1);
}
}  // namespace

namespace {
// Steady fights reach no heap frame by frame: the airship's routine every frame, the sight's
// hunt, the speech requests and the cloak's fade steps all run on recycled frames. (A shot,
// a strike or a floating text is a spawn, so the windows below hold none.)
TEST_F(AirshipTest, SteadyBossFramesAllocateNothing) {
    Begin("The Blimp");
    PutHero(5);
    UntilSight();
    // One full lock and release runs first, so that whatever the cycle allocates on first use is
    // already there before counting.
    ASSERT_TRUE(RunUntil([&] { return Sight()->playerLocked; }, 8));
    ASSERT_TRUE(RunUntil([&] { return !Sight()->playerLocked; }, 8));
    // Searching again, the player out of reach.
    PutHero(-5);
    // Lets the move take effect before the count is read, so the 60 measured frames hold only
    // steady searching.
    Frames(2);
    const std::size_t before = AllocationCounter::Count();
    Frames(60);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}
}  // namespace
