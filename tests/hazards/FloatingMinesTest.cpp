/*
 * Shoots mines, turns them against a boss and lets flying bombs hunt the pilot, all in a quiet
 * play scene at difficulty 1. Touch is the usual driver: it lays a tagged collider on a mine for a
 * few physics steps, and the outcome depends on the tag, the armour left and whether the bolt is
 * critical. Tests read that outcome from the mine's flags, the score, the kill count and the
 * sounds asked for. The bomb tests reuse the same set-up and watch the lock, which is taken once
 * and then held.
 */
#include <gtest/gtest.h>

#include "game/CameraController.h"
#include "hazards/FloatingMines.h"
#include "hazards/FlyingBomb.h"
#include "hazards/HazardFixture.h"
#include "player/Projectile.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"

namespace {
class FloatingMinesTest : public HazardFixture {
protected:
    void SetUp() override {
        HazardFixture::SetUp();
        Play(1);
        QuietSky();
        ScoreController::instance->pointsPerSecond = 0;
    }

    FloatingMines* MakeMine(const Prefab& prefab, Vector3 at = {6, 4, 0}) {
        return Spawn(prefab, at)->GetComponent<FloatingMines>();
    }

    // Something tagged `tag` touches the mine for a few physics steps and goes.
    void Touch(FloatingMines* mine, const char* tag, bool critical = false) {
        GameObject* o = MakeTouch(tag, mine->transform().Position());
        if (critical) {
            auto* bolt = o->AddComponent<Projectile>();
            bolt->bullet = true;  // no rolls of its own: it is critical because we say so
            bolt->critical = true;
            // The bolt is added after MakeTouch has finished building, so Commit wakes it before
            // the first physics step.
            engine->Commit();
        }
        Ref<GameObject> toucher(o);  // a bolt may end itself on the hit
        Frames(3);
        if (toucher) engine->Destroy(toucher.Get());
        // The extra frame lets the destroyed toucher go, so the next call makes a new contact
        // instead of prolonging this one.
        Frames(1);
    }

    float Score() { return ScoreController::instance->Score(); }
    int Kills() { return Pilot().GetComponent<PlayerStatistics>()->minionsKilled; }
};

TEST_F(FloatingMinesTest, ArmourAbsorbsTwoBoltsAndTheThirdSetsTheMineOff) {
    FloatingMines* mine = MakeMine(HazardTemplates::ArmouredMinePrefab());
    ASSERT_EQ(mine->armourPoints, 2);
    const float score = Score();
    Touch(mine, "LazerBolt");
    EXPECT_EQ(mine->armourPoints, 1);
    Touch(mine, "LazerBolt");
    // Reaching 0 does not set the mine off; the next hit, which finds no armour, does.
    EXPECT_EQ(mine->armourPoints, 0);
    EXPECT_FALSE(mine->hasExploded);
    EXPECT_EQ(Kills(), 0);
    Touch(mine, "LazerBolt");
    EXPECT_TRUE(mine->hasExploded);
    EXPECT_EQ(Kills(), 1);
    EXPECT_FLOAT_EQ(Score() - score, 10);
    EXPECT_EQ(mine->armourPoints, 2) << "the armour is back for the mine's next life";
}

TEST_F(FloatingMinesTest, ACriticalBoltSetsAnArmouredMineOffAtOnceAndSaysSo) {
    FloatingMines* mine = MakeMine(HazardTemplates::ArmouredMinePrefab());
    Touch(mine, "LazerBolt", true);
    EXPECT_TRUE(mine->hasExploded);
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(FloatingTextShown("Critical Hit!"));
}

TEST_F(FloatingMinesTest, BossBulletsTakeArmourAndOnlyASpikedMineRingsForEachPoint) {
    const struct {
        const char* name;
        Prefab prefab;
        int impacts;
    } cases[] = {{"spiked", HazardTemplates::ArmouredMinePrefab(), 2},
                 {"poison", HazardTemplates::PoisonMinePrefab(), 0}};
    for (const auto& c : cases) {
        FloatingMines* mine = MakeMine(c.prefab);
        // Both kinds get the same two points, so the sounds are the one difference under test. The
        // maximum is set with the current value so that the two agree.
        mine->maxArmourPoints = mine->armourPoints = 2;
        // Sounds are counted from here, so those of the previous mine do not add to this one's.
        ClearSounds();
        Touch(mine, "Bullet");
        Touch(mine, "Bullet");
        EXPECT_EQ(SoundCount("MineImpact"), c.impacts) << c.name;
        EXPECT_FALSE(mine->hasExploded) << c.name;
        Touch(mine, "Bullet");
        EXPECT_TRUE(mine->hasExploded) << c.name << ": no armour left";
        EXPECT_EQ(Kills(), 0) << c.name << ": a boss bullet is no kill of the player's";
    }
}

TEST_F(FloatingMinesTest, AMineLeavingTheScreenToTheLeftGoesOffSilentlyForNothing) {
    const float w = Game().camController->cameraSize.x;
    // Mines drift to the left: placed 0.05 inside the limit of -1.5 * w, this one crosses it
    // within three frames.
    FloatingMines* mine = MakeMine(HazardTemplates::SpikedMinePrefab(), {-1.5f * w + 0.05f, 4, 0});
    const float score = Score();
    ClearSounds();
    Frames(3);
    EXPECT_TRUE(mine->hasExploded);
    EXPECT_EQ(SoundCount("SpikeExplosion"), 0);
    EXPECT_FLOAT_EQ(Score(), score);
}

TEST_F(FloatingMinesTest, AnExplodedMineStopsWhereItIsAndCannotBeTouchedAgain) {
    FloatingMines* mine = MakeMine(HazardTemplates::SpikedMinePrefab());
    Touch(mine, "LazerBolt");
    ASSERT_TRUE(mine->hasExploded);
    const Vector3 at = mine->transform().Position();
    const float score = Score();
    Seconds(1);
    EXPECT_NEAR(mine->transform().Position().x, at.x, 1e-3);
    // Touch uses the mine's present position, so the bolt does lie on it; an unchanged score shows
    // that the contact was not taken.
    Touch(mine, "LazerBolt");
    EXPECT_FLOAT_EQ(Score(), score);
}

// A boss's spell grows a mine to 1.5 in 2 s and doubles its damage; shot by the
// player, its blast goes to that boss, times the difficulty.
TEST_F(FloatingMinesTest, AManipulatedMineShotByThePlayerTurnsOnTheBoss) {
    // The boss stands 8 below the mines, so its body does not reach them and its lost health comes
    // from the blast.
    TestBoss* boss = MakeBoss({10, -4, 0});
    Frames(2);
    const struct {
        const char* name;
        Prefab prefab;
    } cases[] = {{"spiked", HazardTemplates::SpikedMinePrefab()},
                 {"poison", HazardTemplates::PoisonMinePrefab()}};
    for (const auto& c : cases) {
        // One boss serves both cases, so the first mine's damage is undone before the second.
        boss->currentHealth = boss->maxHealth;
        FloatingMines* mine = MakeMine(c.prefab, {8, 4, 0});
        GameObject* spell = MakeTouch("Spell", mine->transform().Position());
        // Being a child of the boss is the one tie this test gives the spell to it, and the mine
        // has to record that boss.
        spell->SetParent(boss->gameObject);
        Frames(3);
        engine->Destroy(spell);
        ASSERT_TRUE(mine->manipulated) << c.name;
        EXPECT_EQ(mine->boss.Get(), boss) << c.name;
        // 2.1 s leaves a margin over the 2 s the growth takes.
        Seconds(2.1);
        EXPECT_FLOAT_EQ(mine->transform().LocalScale().x, 1.5f) << c.name;
        ASSERT_TRUE(mine->upgrade) << c.name;
        // Read before the shot, because after the blast the mine is back to its own damage.
        const float doubled = mine->GetDamage();
        EXPECT_FLOAT_EQ(
            doubled, 2 * (mine->isPoison ? HazardValues::poisonMineDamage : HazardValues::spikedMineDamage));

        Touch(mine, "LazerBolt");
        ASSERT_TRUE(mine->hasExploded) << c.name;
        // A spiked mine hits in one blow. A poison mine's damage comes in ticks, so the boss is
        // first checked for the poison and the sum is read after 10.5 s.
        if (mine->isSpike) {
            EXPECT_FLOAT_EQ(boss->maxHealth - boss->currentHealth, doubled * Multiplier()) << c.name;
        } else {
            EXPECT_TRUE(boss->IsPoisoned()) << c.name;
            Seconds(10.5);
            EXPECT_NEAR(boss->maxHealth - boss->currentHealth, 10 * doubled * Multiplier(), 1e-3)
                << "10 ticks";
        }
        EXPECT_FALSE(mine->upgrade) << c.name << ": back to its own damage";
        EXPECT_FLOAT_EQ(mine->transform().LocalScale().x, 1) << c.name;
    }
}

// ---- Flying bombs --------------------------------------------------------------------------

class FlyingBombTest : public FloatingMinesTest {
protected:
    // `ahead` counts from the pilot's x, while `y` is a height in the scene.
    FlyingBomb* MakeBomb(float ahead, float y = 4) {
        const Vector3 p = PilotAt();
        return Spawn(HazardTemplates::FlyingBombPrefab(), {p.x + ahead, y, 0})->GetComponent<FlyingBomb>();
    }
};

TEST_F(FlyingBombTest, LocksOnWithinRangeButNotRightInFront) {
    // 10 ahead lies in range, 0.5 is too near and 16 too far; the exact limits are not pinned down
    // here.
    const struct {
        float ahead;
        bool dives;
    } cases[] = {{10, true}, {0.5f, false}, {16, false}};
    for (const auto& c : cases) {
        FlyingBomb* bomb = MakeBomb(c.ahead);
        Frames(1);
        EXPECT_EQ(bomb->diving, c.dives) << c.ahead << " ahead";
        EXPECT_EQ(bomb->playerLock, c.dives) << c.ahead << " ahead";
        engine->Destroy(bomb->gameObject);
        Frames(1);
    }
}

TEST_F(FlyingBombTest, DivesAtWhereThePlayerWasAndStopsOnceItHasPassedThatPoint) {
    FlyingBomb* bomb = MakeBomb(10, 5);
    Frames(1);
    ASSERT_TRUE(bomb->diving);
    const Vector3 target = bomb->playerPosition;
    EXPECT_NEAR(target.x, PilotAt().x, 1e-4);
    Pilot().transform().SetPosition({PilotAt().x, 3, 0});  // the player moves: the lock holds
    const float y = bomb->transform().Position().y;
    Frames(10);
    // Compared exactly, because the locked point is stored once and not worked out again while the
    // bomb dives.
    EXPECT_EQ(bomb->playerPosition, target);
    EXPECT_LT(bomb->transform().Position().y, y) << "it dives towards the locked point";
    ASSERT_TRUE(RunUntil([&] { return bomb->transform().Position().x < target.x; }, 5));
    // One more frame lets the bomb notice that it has passed the point.
    Frames(1);
    EXPECT_FALSE(bomb->diving);
    EXPECT_FALSE(bomb->playerLock);
}

TEST_F(FlyingBombTest, AfterTheRunHasEndedBombsNeitherTrackNorDive) {
    // The run ends before the bomb exists, so it cannot have locked on earlier.
    Game().ShowGameOver();
    FlyingBomb* bomb = MakeBomb(10);
    Pilot().transform().SetPosition({PilotAt().x, 2, 0});
    Frames(5);
    EXPECT_FALSE(bomb->diving);
    EXPECT_EQ(bomb->playerPosition, Vector3{}) << "never tracked";
}
}  // namespace
