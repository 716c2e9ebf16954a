/*
 * Tests the TRex boss: its bobbing and stomping, its bite, and who is hurt when the player touches
 * it. InPosition brings it in and waits until it has reached its start, so each test begins in its
 * regular cycle. Contact hurts the beast between bites and the player during a bite, so the tests
 * wait for the right moment before they move the pilot onto it. Bolts do nothing to it.
 */
#include <gtest/gtest.h>

#include "bosses/TRex.h"
#include "frontend/GameUI.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "player/Projectile.h"
#include "scenes/BossValues.h"
#include "support/BossFightFixture.h"

namespace {
class TRexTest : public BossFightFixture {
protected:
    TRex& InPosition(int difficulty) {
        Ready(difficulty);
        Game().repeatRate = 1e6f;  // no mines to walk into
        auto& rex = Bring<TRex>();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(RunUntil([&] { return rex.inPosition; }, 30));
        return rex;
    }
    // The pilot, held just above the beast's head, drops onto it.
    void DropOnto(TRex& rex) {
        auto* body = Pilot().GetComponent<Rigidbody>();
        // Old speed is removed first, so each drop starts from rest 2 above the head, with the
        // pilot's own x kept.
        body->SetVelocity({0, 0});
        const Vector3 head = rex.gameObject->FindChild("HeadUpper")->transform.Position();
        Pilot().transform().SetPosition({Pilot().transform().Position().x, head.y + 2, 0});
        Frames(1);
    }
    int Shakes() {
        const Animator* cam = Game().camController->camAnim.Get();
        // Adds up both triggers over the whole run, so callers compare the sum before and after a
        // frame.
        return cam->TriggerCount("VerticalShake") + cam->TriggerCount("HorizontalShake");
    }
};

TEST_F(TRexTest, ItStepsToItsStartAndBobsStompingOnlyAtTheUpperStep) {
    auto& rex = InPosition(1);
    EXPECT_FLOAT_EQ(rex.transform().Position().x, BossValues::tRexStart.x);
    int stomps = 0, ups = 0, downs = 0;
    float last = rex.transform().Position().y;
    for (int i = 0; i < 60 * 6; ++i) {
        // Taken before the frame, so a rise can be tied to the height reached in that same frame.
        const int before = Shakes();
        Frames(1);
        const float y = rex.transform().Position().y;
        EXPECT_GE(y, BossValues::tRexDownStep - 1e-4f);
        EXPECT_LE(y, BossValues::tRexUpStep + 1e-4f);
        const bool shook = Shakes() > before;
        stomps += shook;
        if (shook) {
            EXPECT_FLOAT_EQ(y, BossValues::tRexUpStep) << "a stomp is at the upper step";
        }
        // Counts arrivals only: a frame spent resting at the step has last equal to y. The exact
        // comparison works because the beast stops right on the step's value.
        ups += y == BossValues::tRexUpStep && last != y;
        downs += y == BossValues::tRexDownStep && last != y;
        last = y;
    }
    // One stomp for each arrival at the top, and none elsewhere.
    EXPECT_EQ(stomps, ups);
    EXPECT_GE(downs, 1);
}

TEST_F(TRexTest, ItStepsPerFrameSoAFasterFrameRateBobsFaster) {
    auto& rex = InPosition(1);
    const float y = rex.transform().Position().y;
    // Half a frame's time still moves it by the full moveSpeed, so the step does not scale with
    // the time passed.
    engine->RunFrame(kFrame / 2);
    EXPECT_NEAR(std::fabs(rex.transform().Position().y - y), rex.moveSpeed, 1e-5);
}

TEST_F(TRexTest, APausedGameHoldsItStill) {
    auto& rex = InPosition(1);
    Game().ui->PauseGame();
    // One frame lets the pause take hold before the resting position is noted.
    Frames(1);
    const Vector3 at = rex.transform().Position();
    Frames(60);
    EXPECT_EQ(rex.transform().Position(), at);
    Game().ui->UnPauseGame();
    Frames(2);
    EXPECT_NE(rex.transform().Position(), at);
}

TEST_F(TRexTest, BoltsDoItNoHarm) {
    auto& rex = InPosition(1);
    const float before = rex.CurrentHealth();
    for (int i = 0; i < 5; ++i) {
        // Starts 3 to the left and flies right into the body; 20 frames give each bolt time to
        // arrive.
        Instantiate(Gun().projectilePrefab, rex.transform().Position() + Vector3{-3, -0.6f, 0}, 0)
            ->GetComponent<Projectile>()
            ->damage = 9;
        Frames(20);
    }
    EXPECT_FLOAT_EQ(rex.CurrentHealth(), before);
}

TEST_F(TRexTest, EachRamBetweenBitesTakesExactlyTenWhateverTheDifficulty) {
    for (int difficulty : {0, 3}) {
        auto& rex = InPosition(difficulty);
        // Enraging would change the fight midway through the rams.
        rex.canEnrage = false;
        EXPECT_FLOAT_EQ(rex.MaxHealth(), BossValues::tRexHealth * (difficulty == 0 ? 0.25f : 1.5f));
        rex.SetMaxHealth(1000);  // room for every ram
        // Eight rams of 10 take 80, which leaves it far from death and from low health on either
        // difficulty.
        rex.SetCurrentHealth(1000);
        int rams = 0;
        for (int tries = 0; tries < 8; ++tries) {
            // Waits for a quiet spell between bites, since a contact during the bite would hurt
            // the pilot instead.
            ASSERT_TRUE(RunUntil([&] { return !rex.IsAttacking() && rex.timeBetweenAttack > 1; }, 4));
            const float before = rex.CurrentHealth();
            DropOnto(rex);
            ASSERT_TRUE(RunUntil([&] { return rex.CurrentHealth() < before; }, 1)) << difficulty;
            // The maximum health depends on the difficulty, but the cost of a ram does not.
            EXPECT_FLOAT_EQ(before - rex.CurrentHealth(), 10) << difficulty;
            ++rams;
        }
        EXPECT_EQ(rams, 8);
    }
}

TEST_F(TRexTest, AContactBegunDuringTheBiteHurtsThePlayerAndNotTheBeast) {
    auto& rex = InPosition(1);
    Pilot().isImmune = false;
    ASSERT_TRUE(RunUntil([&] { return rex.IsAttacking(); }, 4));
    const float rexBefore = rex.CurrentHealth();
    const float before = Pilot().CurrentHealth();
    auto* body = Pilot().GetComponent<Rigidbody>();
    body->SetVelocity({0, 0});
    // A bite lasts about 0.1 s, so the pilot is placed on the beast at once and the contact begins
    // within it.
    Pilot().transform().SetPosition(rex.transform().Position());
    Frames(1);
    EXPECT_FLOAT_EQ(before - Pilot().CurrentHealth(), rex.BiteDamage());
    EXPECT_FLOAT_EQ(rex.CurrentHealth(), rexBefore);
}

TEST_F(TRexTest, ItBitesForATenthOfASecondAboutEveryThreePointTwoSeconds) {
    auto& rex = InPosition(1);
    std::vector<double> starts;
    double open = 0, longest = 0;
    bool was = rex.IsAttacking();
    for (int i = 0; i < 60 * 14; ++i) {
        Frames(1);
        const bool now = rex.IsAttacking();
        // A bite starts in the frame where IsAttacking turns true, so one lasting several frames
        // is noted once.
        if (now && !was) {
            starts.push_back(Time::TimeExact());
            open = Time::TimeExact();
        }
        if (!now && was) longest = std::max(longest, Time::TimeExact() - open);
        was = now;
    }
    // 14 s at 3.2 s a bite hold about four starts; three are needed for two gaps to compare.
    ASSERT_GE(starts.size(), 3u);
    // Measured from start to start, so the 3.2 s include the bite itself.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 3.2, 0.1);
    EXPECT_NEAR(longest, 0.1, 0.05);
    EXPECT_TRUE(rex.gameObject->FindChild("Look")->GetComponent<Animator>()->HasParameter("Attack"));
}
}  // namespace
