#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "bosses/MindBender.h"
#include "player/GhostMode.h"
#include "player/LazerGun.h"
#include "player/PlayerFixture.h"
#include "player/Projectile.h"

namespace {
class LazerGunTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
    }
    // Plays with the gun raised (it goes up the frame after play begins).
    void Armed() {
        Play();
        Frames(1);
        ASSERT_TRUE(Gun().weaponUp);
    }
    void Shoot() {
        Press("FireButton");
        Frames(1);
    }
};

TEST_F(LazerGunTest, TheUpgradeAddsAFifthOfTheAmmunitionAndRechargesFaster) {
    const struct {
        bool upgrade;
        int sceneAmmo;
        int ammo;
        float rate;
    } cases[] = {{false, 10, 10, 3}, {true, 10, 12, 2.5f}, {true, 4, 4, 2.5f}};
    for (const auto& c : cases) {
        settings->SetInt(StoredKeys::WeaponUpgrade, c.upgrade ? 1 : 0);
        StartRun();
        Gun().maxAmmo = c.sceneAmmo;  // as a scene with that capacity would set it
        Gun().ammo = c.sceneAmmo;
        Frames(1);
        EXPECT_EQ(Gun().MaxAmmo(), c.ammo) << c.sceneAmmo;
        EXPECT_EQ(Gun().Ammo(), c.ammo);
        EXPECT_FLOAT_EQ(Gun().rechargeRate, c.rate);
    }
}

TEST_F(LazerGunTest, EachPressFiresOneBoltAndAnEmptyGunDropsThePress) {
    Armed();
    for (int i = 0; i < 10; ++i) Shoot();
    EXPECT_EQ(Gun().Ammo(), 0);
    EXPECT_EQ(Bolts(), 10);
    EXPECT_EQ(SoundsPlayed("Lazer"), 10);
    EXPECT_EQ(Stats().shotsFiredOneRun, 10);
    Shoot();
    Shoot();
    EXPECT_EQ(Gun().Ammo(), 0);
    EXPECT_EQ(SoundsPlayed("Lazer"), 10) << "no shot, no sound";
    EXPECT_EQ(Stats().shotsFiredOneRun, 10);
    EXPECT_FALSE(Gun().fire) << "the request is dropped, not kept for later";
}

TEST_F(LazerGunTest, OneShotComesBackEveryThreeSecondsAndTheBarShowsIt) {
    Armed();
    for (int i = 0; i < 4; ++i) Shoot();
    ASSERT_EQ(Gun().Ammo(), 6);
    Seconds(2.9);
    EXPECT_EQ(Gun().Ammo(), 6);
    Seconds(0.2);
    EXPECT_EQ(Gun().Ammo(), 7);
    Seconds(6);
    EXPECT_EQ(Gun().Ammo(), 9);
    Seconds(3);
    EXPECT_EQ(Gun().Ammo(), 10);
    Seconds(6);
    EXPECT_EQ(Gun().Ammo(), 10) << "never past the capacity";
    EXPECT_EQ(Gun().powerBarText->text, "100 %");
    EXPECT_GT(Gun().powerBar->TriggerCount("PowerIncrease"), 3);
}

TEST_F(LazerGunTest, ALoweredGunDoesNotFireAndComesBackFullUnlessAGhost) {
    StartRun();
    Frames(10);
    ASSERT_FALSE(Gun().weaponUp) << "lowered through the countdown";
    Shoot();
    EXPECT_EQ(Bolts(), 0);
    UntilPlay();
    Frames(1);
    for (int i = 0; i < 3; ++i) Shoot();
    ASSERT_EQ(Gun().Ammo(), 7);

    // Disarmed (the MindBender's trick): lowered, and full again at once.
    Gun().weaponDisabled = true;
    Frames(2);
    EXPECT_FALSE(Gun().weaponUp);
    EXPECT_EQ(Gun().Ammo(), 10);
    Gun().weaponDisabled = false;
    Frames(2);

    // A ghost lowers the gun but gets no refill.
    for (int i = 0; i < 3; ++i) Shoot();
    Trait().ActivateGhost();
    Hero().GetComponent<GhostMode>()->GhostModeON();
    Frames(2);
    EXPECT_FALSE(Gun().weaponUp);
    EXPECT_EQ(Gun().Ammo(), 7);
}

TEST_F(LazerGunTest, WithoutTheUnlockTheGunIsUpOnlyInBossFights) {
    StartRun();
    Trait().weaponUnlocked = false;
    UntilPlay();
    Frames(2);
    EXPECT_FALSE(Gun().weaponUp);
    BossController::instance->bossActive = true;
    Frames(2);
    EXPECT_TRUE(Gun().weaponUp);
}

TEST_F(LazerGunTest, TheUpgradedGunSometimesFiresAFreeExtraBolt) {
    settings->SetInt(StoredKeys::WeaponUpgrade, 1);
    Armed();
    Gun().rechargeRate = 0.01f;  // endless ammunition: this is about the extra bolts
    const int shots = 400;
    int bolts = 0;  // every bolt sounds once
    for (int i = 0; i < shots; ++i) {
        engine->Audio().Headless()->ClearEvents();
        Shoot();
        Frames(30);  // past the extra bolt's 0.4 s
        bolts += SoundsPlayed("Lazer");
    }
    const int extra = bolts - shots;
    EXPECT_EQ(Stats().shotsFiredOneRun, shots) << "extra bolts are not shots fired";
    // 3 in 11 shots: about 109 of 400.
    EXPECT_GT(extra, 80);
    EXPECT_LT(extra, 140);
}

// The free bolt is no shot fired, so its hit is no shot hit either: a run's accuracy
// never passes 100%, which would make the sharp-shooter mark easier with the upgrade.
TEST_F(LazerGunTest, TheExtraBoltsHitsAreNotCountedAsShotsHit) {
    settings->SetInt(StoredKeys::WeaponUpgrade, 1);
    Armed();
    auto* boss = PlaceBoss<MindBender>({4, 0, 0}, {2, 30}, 1e6f);
    Frames(1);
    Gun().rechargeRate = 0.01f;
    Hero().hitRating = 100;
    Hero().critChance = -1;
    Hero().minDamage = 5;
    Hero().maxDamage = 6;
    const int shots = 60;
    for (int i = 0; i < shots; ++i) {
        Shoot();
        Frames(40);  // the bolt and any extra one have landed
    }
    const float dealt = 1e6f - boss->CurrentHealth();
    ASSERT_GT(dealt, shots * 5.0f) << "some extra bolts landed too";
    EXPECT_EQ(Stats().shotsFiredOneRun, shots);
    EXPECT_EQ(Stats().shotsHitOneRun, shots);
}
}  // namespace
