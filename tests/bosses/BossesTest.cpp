/*
 * Checks the rules that bosses share, using BigBird, CorkScrew, TRex and MindBender as examples:
 * scaling by difficulty, health phases, enrage, immunity, loot and what a death records. Ready
 * starts a fresh scene at a given difficulty and may be called several times in one test, after
 * which references to earlier bosses must not be used. Stored settings outlive it, so keys can
 * carry over from one run to the next. Luck has to be set before Bring where it should affect
 * health, because health is settled when the boss enters.
 */
#include <gtest/gtest.h>

#include "bosses/BigBird.h"
#include "bosses/CorkScrew.h"
#include "bosses/MindBender.h"
#include "bosses/Speech.h"
#include "bosses/TRex.h"
#include "game/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "scenes/BossValues.h"
#include "support/BossFightFixture.h"

namespace {
class BossesTest : public BossFightFixture {};

TEST_F(BossesTest, HealthSpeedAndDamageScaleByTheDifficultyWhenTheBossFirstEnters) {
    // The factors multiply the scene's base values. On difficulty 0 a boss has a quarter of the
    // health and half the stored damage, and a peck does 0.5 * 0.5 = 0.25 of the base. On
    // difficulty 3 a peck does 1.5 * 1.5 = 2.25 times the base.
    const struct {
        int difficulty;
        float health, speed, damage;
    } cases[] = {{0, 0.25f, 0.75f, 0.5f}, {1, 1, 1, 1}, {2, 1.25f, 1.25f, 1.25f}, {3, 1.5f, 1.25f, 1.5f}};
    for (const auto& c : cases) {
        Ready(c.difficulty);
        // A full moon would multiply hits by 1.1 and spoil the peck figures, so it is taken out
        // first.
        GameSettings::instance->RevertFullMoon();
        auto& bird = Bring<BigBird>();
        EXPECT_FLOAT_EQ(bird.MaxHealth(), BossValues::bigBirdHealth * c.health) << c.difficulty;
        EXPECT_FLOAT_EQ(bird.CurrentHealth(), bird.MaxHealth()) << c.difficulty;
        EXPECT_FLOAT_EQ(bird.moveSpeed, BossValues::bigBirdSpeed * c.speed) << c.difficulty;
        EXPECT_FLOAT_EQ(bird.damage, BossValues::bigBirdDamage * c.damage) << c.difficulty;
        // A peck carries the difficulty twice: once in the stored damage, once at the hit.
        EXPECT_FLOAT_EQ(bird.PeckDamage(), BossValues::bigBirdDamage * c.damage * c.damage) << c.difficulty;
    }
}

TEST_F(BossesTest, AFullMoonRaisesABossesHitsAtOnceEvenForABossAlreadyInPlay) {
    Ready(1);
    GameSettings::instance->RevertFullMoon();
    auto& rolf = Bring<CorkScrew>();
    const float before = rolf.CorkScrewDamage();
    GameSettings::instance->FullMoonValues();
    // The boss was in play before the moon changed, so the factor has to be applied when the
    // damage is asked for and not stored at entry. That is also why reverting gives back the exact
    // old figure.
    EXPECT_FLOAT_EQ(rolf.CorkScrewDamage(), before * 1.1f);
    GameSettings::instance->RevertFullMoon();
    EXPECT_FLOAT_EQ(rolf.CorkScrewDamage(), before);
}

TEST_F(BossesTest, ALuckyPlayerMeetsABossWithATenthLessHealthAndItIsFull) {
    Ready(1);
    Pilot().luck = 100;  // every roll succeeds
    auto& bird = Bring<BigBird>();
    EXPECT_FLOAT_EQ(bird.MaxHealth(), BossValues::bigBirdHealth * 0.9f);
    // The cut applies to the maximum, and current health has to follow it, or the boss would enter
    // with the two out of step.
    EXPECT_FLOAT_EQ(bird.CurrentHealth(), bird.MaxHealth());
}

TEST_F(BossesTest, AnUnknownStoredDifficultyPlaysWithNormalsMultipliers) {
    Ready(7);
    EXPECT_TRUE(Log::Contains("Unknown difficulty 7"));
    auto& bird = Bring<BigBird>();
    EXPECT_FLOAT_EQ(GameSettings::instance->originalDmgValue, 1);
    EXPECT_FLOAT_EQ(bird.MaxHealth(), BossValues::bigBirdHealth);
    // 60 % lies in the band from 50 up to 80, which is phase 1.
    bird.SetCurrentHealth(bird.MaxHealth() * 0.6f);
    Frames(1);
    EXPECT_EQ(bird.phase, 1) << "a boss with health has phases";
}

TEST_F(BossesTest, HealthPhasesChangeAtTheirBandEdges) {
    Ready(1);
    auto& rex = Bring<TRex>();
    // Enrage is held off because the steps below go down to health where it would set in and
    // change the boss under test.
    rex.canEnrage = false;
    // An edge value belongs to the band above it: 80 is still phase 0 and 79.9 is phase 1. The
    // steps only go down, as health does in a fight.
    const struct {
        float percent;
        int phase;
    } steps[] = {{80, 0}, {79.9f, 1}, {50, 1}, {49.9f, 2}, {20, 2}, {19.9f, 3}, {5, 3}, {4.9f, 3}};
    for (const auto& s : steps) {
        HealthAt(rex, s.percent);
        EXPECT_EQ(rex.phase, s.phase) << s.percent << " %";
    }
    // Exactly on the edges from above: 50 % is still phase 1, 20 % still 2, 5 % still 3.
    Ready(1);
    // A fresh boss is needed because the first one has already reached phase 3.
    auto& rex2 = Bring<TRex>();
    rex2.canEnrage = false;
    for (float p : {50.0f, 20.0f, 5.0f}) HealthAt(rex2, p);
    EXPECT_EQ(rex2.phase, 3);
    HealthAt(rex2, 4);
    EXPECT_EQ(rex2.phase, 3) << "below 5 % the phase stays";
}

TEST_F(BossesTest, EnrageComesOnceByHealthAndNeverWithoutTheScenesLeave) {
    Ready(1);
    auto& rolf = Bring<CorkScrew>();
    const float charge = rolf.originalMoveSpeed;
    const float damage = rolf.damage;
    // Setting the low health three times shows that the bonus is applied once. Applied each time,
    // it would give 1.3 * 1.3 * 1.3, about 2.2 times the speed.
    for (int i = 0; i < 3; ++i) HealthAt(rolf, 15);
    EXPECT_TRUE(rolf.HasEnraged());
    EXPECT_FLOAT_EQ(rolf.originalMoveSpeed, charge * 1.3f);
    EXPECT_FLOAT_EQ(rolf.damage, damage * 1.3f);

    Ready(1);
    auto& calm = Bring<CorkScrew>();
    calm.canEnrage = false;
    HealthAt(calm, 15);
    // Makes the timer due at once, so the second way to enrage is tried as well.
    calm.enrageTimer = 0;
    Frames(2);
    EXPECT_FALSE(calm.HasEnraged()) << "neither by health nor by timer";
}

TEST_F(BossesTest, UnhurtABossEnragesSixMinutesAfterItsFirstFrame) {
    Ready(1);
    auto& rex = Bring<TRex>();
    const float speed = rex.moveSpeed;
    // Kept unhurt (the beast walks into mines), so only the timer can enrage it.
    for (int s = 0; s < 359; ++s) {
        Seconds(1);
        // Refilled after each second so that small losses cannot add up to the health at which he
        // enrages.
        rex.SetCurrentHealth(rex.MaxHealth());
    }
    EXPECT_FALSE(rex.HasEnraged());
    // 359 s have passed, and 1.1 s more brings the clock to 360.1 s, just over six minutes.
    Seconds(1.1);
    EXPECT_TRUE(rex.HasEnraged());
    EXPECT_FLOAT_EQ(rex.moveSpeed, speed * 1.3f);
}

TEST_F(BossesTest, ABossWithTheImmunityCheckIgnoresHitsUntilItsOriginIsInView) {
    Ready(1);
    auto& rolf = Bring<CorkScrew>();
    // cameraSize holds half extents, so x is the distance from the middle of the view to its right
    // edge.
    const float w = Game().camController->cameraSize.x;
    ASSERT_GT(rolf.transform().Position().x, w) << "he waits beyond the right edge";
    EXPECT_TRUE(rolf.isImmune);
    rolf.TakeDamage(10);
    EXPECT_FLOAT_EQ(rolf.CurrentHealth(), rolf.MaxHealth());
    // Waits until he is a full unit inside the edge, so the immunity has been lifted whichever
    // frame he crossed it.
    ASSERT_TRUE(RunUntil([&] { return rolf.transform().Position().x < w - 1; }, 10));
    EXPECT_FALSE(rolf.isImmune);
    const float before = rolf.CurrentHealth();
    rolf.TakeDamage(10);
    EXPECT_FLOAT_EQ(rolf.CurrentHealth(), before - 10);
}

TEST_F(BossesTest, TheFollowTargetStaysWithinTwoThirdsOfTheHalfHeightAndNeverMovesSideways) {
    Ready(1);
    auto& rolf = Bring<CorkScrew>();
    const float h = Game().camController->cameraSize.y;
    const float x = rolf.transform().Position().x;
    for (float y : {7.5f, -7.5f}) {
        Pilot().transform().SetPosition({Pilot().transform().Position().x, y, 0});
        // Clearing the flag makes him choose a target again, so each pass measures the new player
        // height and not the one before.
        rolf.targetAcquired = false;
        rolf.followPlayer = true;
        rolf.moveSpeed = 100;
        Frames(1);
        // With a half height of 6, for example, a player at 7.5 gives a target of 4 and one at
        // -7.5 gives -4.
        EXPECT_NEAR(rolf.playerYPosition.y, y > 0 ? h * 2 / 3 : -h * 2 / 3, 1e-4);
        EXPECT_FLOAT_EQ(rolf.playerYPosition.x, x);
    }
}

TEST_F(BossesTest, LootCountsFollowTheDifficulty) {
    const struct {
        int difficulty;
        int fewest, most;
    } cases[] = {{0, 2, 2}, {1, 1, 2}, {2, 1, 2}, {3, 1, 1}};
    for (const auto& c : cases) {
        for (int run = 0; run < 6; ++run) {
            // Six different seeds try several draws while keeping each run repeatable. Seeding
            // before Ready puts the scene's own draws under the seed too.
            Random::Seed(100 + run);
            Ready(c.difficulty);
            auto& bird = Bring<BigBird>();
            // Both flags are cleared before the kill, because the drops are decided at death and a
            // final boss leaves none.
            bird.finalBoss = false;
            bird.noLoot = false;
            Kill(bird);
            const int n = Dropped(bird);
            EXPECT_GE(n, c.fewest) << "difficulty " << c.difficulty;
            EXPECT_LE(n, c.most) << "difficulty " << c.difficulty;
            if (c.difficulty == 0) {
                EXPECT_FALSE(bird.rareLootDropped) << "no rare loot on Easy";
            }
        }
    }
}

TEST_F(BossesTest, ALuckyPlayerGetsOneMoreItemOnBrutalAndNeverMoreThanOneRare) {
    Ready(3);
    Pilot().luck = 100;
    auto& bird = Bring<BigBird>();
    bird.noLoot = false;
    Kill(bird);
    // The usual count on difficulty 3 is one, and the lucky roll adds the second.
    EXPECT_EQ(Dropped(bird), 2);

    // Many drops from one boss: one rare at most.
    Ready(1);
    auto& rolf = Bring<CorkScrew>();
    rolf.noLoot = false;
    rolf.finalBoss = false;
    int rares = 0;
    for (int i = 0; i < 60; ++i) {
        const bool before = rolf.rareLootDropped;
        // Brings him back with 1 health and no immunity, so the hit of 5 kills him again and the
        // drop is drawn anew, sixty times in all.
        rolf.isDead = false;
        rolf.SetCurrentHealth(1);
        rolf.isImmune = false;
        rolf.TakeDamage(5);
        // Counts the times the flag goes from false to true. It has to stay set over all these
        // deaths, since it is what bars a second rare item.
        rares += !before && rolf.rareLootDropped;
    }
    EXPECT_LE(rares, 1);
}

TEST_F(BossesTest, OnceTheParachuteIsUnlockedBossesDropOnlyPotions) {
    // Written before Ready so that it is already stored when the scene loads.
    settings->SetInt(StoredKeys::RareLootParachute, 1);
    for (int run = 0; run < 8; ++run) {
        Random::Seed(7 + run);
        Ready(2);
        // With every roll succeeding, a missing rare item cannot be put down to chance.
        Pilot().luck = 100;
        auto& bird = Bring<BigBird>();
        bird.noLoot = false;
        Kill(bird);
        EXPECT_FALSE(bird.rareLootDropped);
        // The two potion counts have to add up to the whole drop, which leaves no room for a third
        // kind.
        EXPECT_EQ(bird.healthPotsDropped + bird.ammoPotsDropped, Dropped(bird));
    }
}

TEST_F(BossesTest, TheFinalBossDropsNothing) {
    Ready(1);
    auto& wizard = Bring<MindBender>();
    ASSERT_TRUE(wizard.finalBoss);
    Kill(wizard);
    EXPECT_EQ(Dropped(wizard), 0);
}

TEST_F(BossesTest, DeathRecordsTheKillSwitchesCollidersOffAndAddsThePoints) {
    Ready(1);
    // Frames pass between the two readings, so the points for time are switched off and only the
    // kill can raise the score.
    ScoreController::instance->pointsPerSecond = 0;
    const float score = ScoreController::instance->Score();
    auto& rolf = Bring<CorkScrew>();
    // Hits are ignored while he is immune, so a blow struck earlier would not kill him.
    ASSERT_TRUE(RunUntil([&] { return !rolf.isImmune; }, 10));
    rolf.TakeDamage(rolf.CurrentHealth() + 1);
    EXPECT_TRUE(rolf.IsDead());
    EXPECT_EQ(Pilot().GetComponent<PlayerStatistics>()->bossesKilled, 1);
    for (const Ref<Collider>& c : rolf.colliders) EXPECT_FALSE(c->Enabled());
    EXPECT_GT(ScoreController::instance->Score(), score);
    // The fight counts as over at the moment of death, although his object stays active for
    // another 5 s.
    EXPECT_FALSE(Sequencing().bossActive);
    EXPECT_FALSE(rolf.CanTalk());
    // A hit during the death delay changes nothing.
    rolf.TakeDamage(50);
    EXPECT_EQ(Pilot().GetComponent<PlayerStatistics>()->bossesKilled, 1);
    Seconds(5.1);
    EXPECT_FALSE(rolf.gameObject->ActiveSelf()) << "gone 5 s after death";
}

TEST_F(BossesTest, TheBrutalKillKeysAreSetOnceOnBrutalOnly) {
    const struct {
        int difficulty;
        bool set;
    } cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        // Both keys are reset for each case, because stored settings survive Ready and could pass
        // for a new unlock.
        settings->SetInt(StoredKeys::BrutalFirstBossKill, 0);
        settings->SetInt(StoredKeys::BrutalSecondBossKill, 0);
        Ready(c.difficulty);
        auto& bird = Bring<BigBird>();
        Kill(bird);
        EXPECT_EQ(settings->GetInt(StoredKeys::BrutalFirstBossKill, 0) == 1, c.set) << c.difficulty;
        EXPECT_EQ(Game().achievementUnlocked, c.set) << c.difficulty;
        EXPECT_EQ(settings->GetInt(StoredKeys::BrutalSecondBossKill, 0), 0) << "only her own key";
    }
    // Already earned: no second unlock.
    Ready(3);
    // The difficulty 3 case ran last in the loop and left the first key at 1, which this check
    // depends on. Moving that case would change the outcome here.
    auto& bird = Bring<BigBird>();
    Kill(bird);
    EXPECT_FALSE(Game().achievementUnlocked);
}
}  // namespace
