/*
 * Checks which abilities the player has and how poison ticks and power potions earn new ones.
 * Stored traits are read when the run starts, so a test writes the settings first and then calls
 * Play; the flock and the ghost are unlocked by calls during the run. Poison ticks are counted
 * within one run, while power potions are counted in the settings and carry over from run to run.
 */
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"
#include "player/Traits.h"

namespace {
class TraitsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
    }
};

TEST_F(TraitsTest, StoredTraitsAreReadAtTheStartAndTheRunUnlocksStartLocked) {
    const char* keys[] = {StoredKeys::CheatDeath, StoredKeys::SecondWind, StoredKeys::PoisonResistant,
                          StoredKeys::AirDrop,    StoredKeys::RedHelmet,  StoredKeys::WeaponUpgrade};
    for (const char* key : keys) settings->SetInt(key, 1);
    // Must come after the settings: a trait stored once the run has started would not be seen.
    Play();
    EXPECT_TRUE(Trait().CheatDeath());
    EXPECT_TRUE(Trait().SecondWind());
    EXPECT_TRUE(Trait().poisonResistant);
    EXPECT_TRUE(Trait().AirDrop());
    EXPECT_TRUE(Trait().RedHelmet());
    EXPECT_TRUE(Trait().WeaponUpgrade());
    EXPECT_FALSE(Trait().Flock());
    EXPECT_FALSE(Trait().Ghost());
    EXPECT_EQ(Trait().SecondWindThreshold(), 30);
    EXPECT_TRUE(Trait().CheckAbility(StoredKeys::AirDrop));
    // Its key was not stored above, so the answer has to be false.
    EXPECT_FALSE(Trait().CheckAbility(StoredKeys::RareLootFlock));
}

TEST_F(TraitsTest, UnlockingTheFlockAndTheGhostSaysSo) {
    Play();
    Trait().ActivateCallFlock();
    EXPECT_TRUE(Trait().Flock());
    Frames(1);
    EXPECT_EQ(Game().ui->showMsgText->text, "Flock Unlocked!");
    // Gives the first message time to go before the second is asked for.
    Seconds(2.1);
    Trait().ActivateGhost();
    EXPECT_TRUE(Trait().Ghost());
    Frames(1);
    EXPECT_EQ(Game().ui->showMsgText->text, "Ghost Ability Unlocked!");
}

TEST_F(TraitsTest, PoisonResistanceTakesAThirdOffEveryTickAndTicksAreCounted) {
    const struct {
        bool resistant;
        // Resistance leaves 67% of the damage: 10 becomes 6.7 and 100 health drops to 93.3. An
        // exact third off would leave 93.333, which the tolerance of 0.0001 rejects.
        float left;
    } cases[] = {{false, 90}, {true, 93.3f}};
    for (const auto& c : cases) {
        settings->SetInt(StoredKeys::PoisonResistant, c.resistant ? 1 : 0);
        Play();
        // The first tick lands within the call, so no time has to pass before the checks.
        Hero().Poison(10, 1);
        EXPECT_NEAR(Hero().CurrentHealth(), c.left, 1e-4) << (c.resistant ? "resistant" : "plain");
        EXPECT_EQ(Trait().poisonCount, 1);
        EXPECT_TRUE(Shows("Poisoned"));
    }
}

TEST_F(TraitsTest, ThirtyPoisonTicksInALevelContractThePoison) {
    const struct {
        int ticks;
        bool achieved;
        int countAfter;
    } cases[] = {{30, true, 30}, {29, false, 0}};
    for (const auto& c : cases) {
        // Clears what the previous case earned. Play then loads a new scene, which sets the tick
        // count back to zero.
        settings->DeleteKey(StoredKeys::ContractPoison);
        Play();
        for (int i = 0; i < c.ticks; ++i) Trait().PoisonResistant(1);
        // PoisonResistant counts one tick per call and PoisonCount judges the sum: 30 earns the
        // achievement and keeps the count, 29 falls short and is set back to 0.
        Trait().PoisonCount();
        EXPECT_EQ(settings->GetInt(StoredKeys::ContractPoison, 0) == 1, c.achieved) << c.ticks;
        EXPECT_EQ(Game().achievementUnlocked, c.achieved) << c.ticks;
        EXPECT_EQ(Trait().poisonCount, c.countAfter) << c.ticks;
    }
    settings->SetInt(StoredKeys::PoisonResistant, 1);
    settings->DeleteKey(StoredKeys::ContractPoison);
    Play();
    // Well over the 30 ticks needed, so it is the resistance that withholds the achievement.
    for (int i = 0; i < 40; ++i) Trait().PoisonResistant(1);
    Trait().PoisonCount();
    EXPECT_FALSE(settings->HasKey(StoredKeys::ContractPoison)) << "the resistant cannot earn it";
}

TEST_F(TraitsTest, TheThirtiethPowerPotionEarnsPowerConsumedAndTheCountStops) {
    // Two short of 30, so the first potion shows that 29 is not enough and the second reaches the
    // goal. A third leaves the count at 30.
    settings->SetInt(StoredKeys::PowerPots, 28);
    Play();
    Trait().PowerPotCount();
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerPots, 0), 29);
    EXPECT_FALSE(settings->HasKey(StoredKeys::PowerConsumed));
    Trait().PowerPotCount();
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerPots, 0), 30);
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerConsumed, 0), 1);
    EXPECT_TRUE(Game().achievementUnlocked);
    Trait().PowerPotCount();
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerPots, 0), 30);

    settings->SetInt(StoredKeys::PowerPots, 3);
    settings->SetInt(StoredKeys::WeaponUpgrade, 1);
    Play();
    Trait().PowerPotCount();
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerPots, 0), 3) << "the upgraded gun counts no potions";
}
}  // namespace
