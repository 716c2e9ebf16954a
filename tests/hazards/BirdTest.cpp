/*
 * Flies birds into the pilot, mines and bosses in the real play scene and checks what those
 * contacts cost, score and leave behind. Begin starts a run and quiets the stage flow, the tests
 * place hazards with Spawn, MakeBoss or CallOne, and a few frames of physics then deliver the
 * contact. A contact that ends a bird shows in its switched-off collider, its animator flag and
 * its halted motion. TouchProbe sits on the other side of a contact and records the physics steps
 * in which it began and ended.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/CameraController.h"
#include "game/ScrollingObject.h"
#include "hazards/Bird.h"
#include "hazards/FloatingMines.h"
#include "hazards/Flock.h"
#include "hazards/HazardFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"

namespace {
class BirdTest : public HazardFixture {
protected:
    // QuietSky needs the loaded scene's flow and pools, so it follows Play. With pointsPerSecond
    // at 0, time alone adds nothing to a difference between two Score readings.
    void Begin(int difficulty) {
        Play(difficulty);
        QuietSky();
        ScoreController::instance->pointsPerSecond = 0;
    }
    float Lost() { return Pilot().maxHealth - Pilot().currentHealth; }
};

TEST_F(BirdTest, AHazardBirdHurtsWhatItTouchesFirstScoresOnceAndStopsDead) {
    Begin(1);
    // Birds fly to the right, so one placed 1.2 behind the pilot runs into it.
    GameObject* o = Spawn(HazardTemplates::BirdPrefab(), PilotAt() + Vector3{-1.2f, 0, 0});
    auto* anim = o->GetComponent<Animator>();
    const float score = ScoreController::instance->Score();
    ASSERT_TRUE(RunUntil([&] { return anim->GetBool("HasDied"); }, 2));
    EXPECT_FLOAT_EQ(Lost(), HazardValues::birdDamage * Multiplier());
    EXPECT_FLOAT_EQ(ScoreController::instance->Score() - score, 1);
    EXPECT_FALSE(o->GetComponent<Collider>()->Enabled());
    Frames(2);
    const float x = o->transform.Position().x;
    Seconds(1);
    EXPECT_NEAR(o->transform.Position().x, x, 1e-3) << "it stops where it was hit";
    EXPECT_FLOAT_EQ(ScoreController::instance->Score() - score, 1) << "no second contact";

    // The bird release wakes it for a new flight.
    o->GetComponent<Collider>()->SetEnabled(true);
    anim->SetBool("HasDied", false);
    // At y = 6 the path is clear of the pilot near y = 0, so half a second of flight can be
    // measured undisturbed.
    o->transform.SetPosition({-10, 6, 0});
    Frames(3);
    const float from = o->transform.Position().x;
    Seconds(0.5);
    EXPECT_NEAR(o->transform.Position().x - from, HazardValues::birdSpeed * 0.5f, 0.2f);
}

// ---- The player's flock --------------------------------------------------------------------

class FlockTest : public BirdTest {
protected:
    // The position is set after ResetFlock, so the bird starts from `at` wherever the reset leaves
    // it.
    Flock* CallOne(Vector3 at) {
        GameObject* o = ObjectPooler::instance->SpawnFromPool("Flock");
        auto* bird = o->GetComponent<Flock>();
        bird->ResetFlock();
        o->transform.SetPosition(at);
        return bird;
    }
};

TEST_F(FlockTest, FlockBirdsPassThroughThePlayerAndItsCatcher) {
    Begin(1);
    Flock* bird = CallOne(PilotAt() + Vector3{-0.8f, 0, 0});
    // To cover the 0.8 to the pilot in 0.6 s the bird needs more than 1.33 units a second.
    Seconds(0.6);
    EXPECT_FALSE(bird->stopMotor);
    EXPECT_GT(bird->transform().Position().x, PilotAt().x) << "flew on past the player";
    EXPECT_FLOAT_EQ(Lost(), 0);
}

TEST_F(FlockTest, OverlappingFlockBirdsSpreadOutBehindTheScreen) {
    Begin(1);
    const float w = Game().camController->cameraSize.x;
    Flock* a = CallOne({0, 3, 0});
    Flock* b = CallOne({0, 3, 0});
    Frames(3);
    EXPECT_FALSE(a->stopMotor);
    EXPECT_FALSE(b->stopMotor);
    // Either bird may be the one that was moved, so the smaller x is tested. The 0.2 allows for
    // what it flies after the move, within the three frames.
    const float x = std::min(a->transform().Position().x, b->transform().Position().x);
    EXPECT_LE(x, -1.2f * w + 0.2f) << "one of them started again off the left edge";
}

TEST_F(FlockTest, AFlockBirdDiesOnAHazardWithoutHurtingIt) {
    Begin(1);
    GameObject* mine = Spawn(HazardTemplates::SpikedMinePrefab(), {2, 5, 0});
    Flock* bird = CallOne({1.2f, 5, 0});
    Frames(3);
    EXPECT_TRUE(bird->stopMotor);
    EXPECT_FALSE(bird->collider->Enabled());
    EXPECT_TRUE(bird->anim->GetBool("IsDead"));
    EXPECT_TRUE(mine->GetComponent<FloatingMines>()->hasExploded) << "the mine goes off on the flock";
    // The kill is credited to the player, although it was the bird that struck the mine.
    EXPECT_EQ(Pilot().GetComponent<PlayerStatistics>()->minionsKilled, 1);
}

// Five points times the difficulty's multiplier, read at the hit.
TEST_F(FlockTest, AFlockBirdHitsTheFirstBossItMeets) {
    // The multipliers behind these are 0.5, 1.5 and 1.1: 5 * 0.5 = 2.5, 5 * 1.5 = 7.5 and, for
    // difficulty 1 under a full moon, 5 * 1.1 = 5.5.
    const struct {
        int difficulty;
        bool fullMoon;
        float damage;
    } cases[] = {{0, false, 2.5f}, {3, false, 7.5f}, {1, true, 5.5f}};
    for (const auto& c : cases) {
        Begin(c.difficulty);
        if (c.fullMoon) GameSettings::instance->FullMoonValues();
        TestBoss* boss = MakeBoss({4, 5, 0});
        Frames(1);
        // The boss's box is 2 wide around x = 4, so its near side is at x = 3 and the bird starts
        // 0.1 short of it.
        Flock* bird = CallOne({2.9f, 5, 0});
        Frames(3);
        EXPECT_FLOAT_EQ(boss->maxHealth - boss->currentHealth, c.damage) << "difficulty " << c.difficulty;
        EXPECT_TRUE(bird->stopMotor);
    }
}

TEST_F(FlockTest, AFlockBirdThatLeavesTheScreenGoesBackToItsPool) {
    Begin(1);
    const float w = Game().camController->cameraSize.x;
    // It starts 0.1 inside the limit of 1.2 * w and crosses it within the three frames.
    Flock* bird = CallOne({1.2f * w - 0.1f, 6, 0});
    Frames(3);
    EXPECT_FALSE(bird->gameObject->ActiveSelf());
    EXPECT_TRUE(bird->leftScreen);
}
// ---- Dying at a touch ------------------------------------------------------------------------

// Stands where a hazard is and notes when the touch begins and ends, counted in physics
// steps. It steps before everything else, so an end left for a later step shows.
class TouchProbe : public Component {
public:
    int ExecutionOrder() const override { return -1000; }
    int steps = 0, enteredAt = -1, endedAt = -1;
    bool endedInStep = false;

protected:
    void FixedUpdate() override {
        Component::FixedUpdate();
        ++steps;
    }
    void OnTriggerEnter(Collider* other) override {
        Component::OnTriggerEnter(other);
        // -1 stands for not yet, so later contacts leave the first one's step in place.
        if (enteredAt < 0) enteredAt = steps;
    }
    void OnTriggerExit(Collider* other) override {
        Component::OnTriggerExit(other);
        if (endedAt < 0) {
            endedAt = steps;
            // An exit heard after the step but before the next one would carry the same count; the
            // flag tells the two apart.
            endedInStep = Time::InFixedStep();
        }
    }
};

// A mine, a bird or a flock bird switches its collider off in the contact that ends it,
// and what it touched still hears the touch begin, then end in that same step.
TEST_F(FlockTest, AHazardThatDiesAtATouchEndsThatTouchAtOnce) {
    Begin(1);
    const struct {
        const char* name;
        std::function<GameObject*()> make;
    } cases[] = {
        {"mine",
         [&] {
             return Spawn(HazardTemplates::SpikedMinePrefab(), {2, 5, 0});
         }},
        {"bird",
         [&] {
             return Spawn(HazardTemplates::BirdPrefab(), {2, 5, 0});
         }},
        {"flock bird",
         [&] {
             return CallOne({2, 5, 0})->gameObject;
         }},
    };
    // Hazards are made one per pass because they share the same spot. A finished one may stay
    // there: with its collider off it cannot meet the next touch.
    for (const auto& c : cases) {
        GameObject* hazard = c.make();
        GameObject* touch = MakeTouch("Hazard", hazard->transform.Position());
        auto* probe = touch->AddComponent<TouchProbe>();
        engine->Commit();
        Frames(3);
        // Both marks start at -1, so without this check the equality below would pass for a touch
        // that did not happen.
        ASSERT_GE(probe->enteredAt, 0) << c.name;
        EXPECT_EQ(probe->endedAt, probe->enteredAt) << c.name;
        EXPECT_TRUE(probe->endedInStep) << c.name;
        EXPECT_FALSE(hazard->GetComponent<Collider>()->Enabled()) << c.name;
        engine->Destroy(touch);
        Frames(1);
    }
}
}  // namespace
