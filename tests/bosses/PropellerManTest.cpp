/*
 * Fights Cpt. Quill in the boss scene and checks the rhythm of his gun, when he moves, his anger
 * or cloak, and what his death or a restart leaves behind. Begin starts the fight, PutHero sets
 * the height he aims for, and UntilFiring waits until he has taken it; only then does the shooting
 * start. Shots are recognised by the ammo count falling from one frame to the next. Tests that
 * wound him first clear his immunity flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossSceneFixture.h"
#include "bosses/CloakDevice.h"
#include "bosses/Gun.h"
#include "bosses/PropellerMan.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "scenes/BossValues.h"
#include "scenes/HazardTemplates.h"

namespace {
class PropellerManTest : public BossSceneFixture {
protected:
    PropellerMan& Quill() { return Boss<PropellerMan>(); }
    Gun& Pistol() { return *Quill().GetComponent<Gun>(); }
    // Frames until he holds the player's height and starts shooting.
    void UntilFiring() {
        ASSERT_TRUE(RunUntil([&] { return Quill().targetAcquired; }, 20));
    }
    // The game-clock times of the shots fired over `seconds`.
    std::vector<double> ShotTimes(double seconds) {
        std::vector<double> times;
        int ammo = Pistol().currentAmmo;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            // Only a falling count is a shot. The refill after a reload raises it and is passed
            // over, and ammo is updated every frame so each shot counts once.
            if (Pistol().currentAmmo < ammo) times.push_back(Now());
            ammo = Pistol().currentAmmo;
        }
        return times;
    }
};

TEST_F(PropellerManTest, ABurstIsTenShotsHalfASecondApartThenAFiveSecondReload) {
    Begin("Cpt. Quill");
    PutHero(1);
    UntilFiring();
    const double first = Now();
    // Ten shots take 4.5 s and the reload about 5 s more, so 16 s reach well into the second
    // burst.
    const std::vector<double> shots = ShotTimes(16);
    // shots[10], the first shot of the second burst, is read below, so at least 11 entries must
    // exist.
    ASSERT_GE(shots.size(), 11u);
    for (std::size_t i = 1; i < 10; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 1.5 / 60) << "shot " << i;
    // The tenth shot empties the magazine; the next try starts a reload of 5 s.
    EXPECT_GT(shots[10] - shots[9], 5.0) << "a reload between bursts";
    // The extra half second is the usual gap between shots, as the reload begins only at the try
    // after the tenth shot; the three frames are slack.
    EXPECT_LT(shots[10] - shots[9], 5.0 + 0.5 + 3.0 / 60);
    EXPECT_LT(shots[0] - first, 0.1);
}

TEST_F(PropellerManTest, EnragedHeReloadsInThreeAndAHalfSeconds) {
    Begin("Cpt. Quill");
    PutHero(1);
    UntilFiring();
    // Called on the gun itself, so the shorter reload is tested without wounding the boss.
    Pistol().Enraged();
    const std::vector<double> shots = ShotTimes(12);
    ASSERT_GE(shots.size(), 11u);
    const double reload = shots[10] - shots[9];
    EXPECT_GT(reload, 3.5);
    EXPECT_LT(reload, 3.5 + 0.5 + 3.0 / 60);
}

TEST_F(PropellerManTest, AHazardJostlingHimEndsTheBurstAndTheMagazineIsFullAfterTheReload) {
    Begin("Cpt. Quill");
    PutHero(1);
    UntilFiring();
    // Shots at about 0, 0.5 and 1 s are gone by now, so the magazine is partly used, as the two
    // checks below demand.
    Seconds(1.2);
    const int left = Pistol().currentAmmo;
    ASSERT_GT(left, 0);
    ASSERT_LT(left, Pistol().maxAmmo);
    // A mine drifts into him.
    engine->Build(
        [&] { Instantiate(HazardTemplates::SpikedMinePrefab(), Quill().transform().Position(), 0); });
    Frames(3);
    EXPECT_TRUE(Pistol().interrupted);
    ASSERT_TRUE(RunUntil([&] { return Pistol().IsReloading(); }, 1));
    // The reload starts with rounds still left, and the count goes back to full only when the
    // reload ends.
    EXPECT_LT(Pistol().currentAmmo, Pistol().maxAmmo) << "the burst ended early";
    ASSERT_TRUE(RunUntil([&] { return !Pistol().IsReloading(); }, 6));
    EXPECT_EQ(Pistol().currentAmmo, Pistol().maxAmmo);
}

TEST_F(PropellerManTest, HeHoldsStillWhileFiringAndFollowsThePlayerWhileReloading) {
    Begin("Cpt. Quill");
    PutHero(1);
    UntilFiring();
    const float firingY = Quill().transform().Position().y;
    PutHero(-3);
    // Two seconds stay inside the burst of 4.5 s, so he has had time to follow the hero but must
    // not.
    Seconds(2);
    ASSERT_FALSE(Pistol().IsReloading());
    EXPECT_FLOAT_EQ(Quill().transform().Position().y, firingY);
    ASSERT_TRUE(RunUntil([&] { return Pistol().IsReloading(); }, 5));
    // Three of the five seconds of reloading are enough for him to sink by more than 1 towards the
    // hero at -3.
    Seconds(3);
    EXPECT_LT(Quill().transform().Position().y, firingY - 1);
}

TEST_F(PropellerManTest, OnNormalHisFaceAngersByPhaseOnHardHeCloaksInstead) {
    const struct {
        int difficulty;
        bool cloaks;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        Begin("Cpt. Quill", c.difficulty);
        PutHero(1);
        UntilFiring();
        PropellerMan& q = Quill();
        SpriteRenderer* face = q.face[0];
        q.isImmune = false;
        // Cleared together with isImmune so that the damage on the next line counts.
        q.bossRequiresImmunityCheck = false;
        // Takes 60 percent, and the 40 percent left puts him in phase 2.
        q.TakeDamage(q.MaxHealth() * 0.6f);  // phase 2
        // Anger and cloak are looked for once the reload has begun, not during the burst.
        ASSERT_TRUE(RunUntil([&] { return Pistol().IsReloading(); }, 8));
        Frames(2);
        EXPECT_EQ(q.phase, 2);
        CloakDevice* cloak = q.GetComponent<CloakDevice>();
        EXPECT_EQ(cloak->enabled, c.cloaks) << "difficulty " << c.difficulty;
        if (c.cloaks) {
            // Full red means the tint is unchanged; the cloak shows in the alpha alone.
            EXPECT_EQ(face->color.r, 1) << "no anger on Hard";
            EXPECT_LT(face->color.a, 1) << "fading";
        } else {
            // Phase 2 uses the second colour, at index 1.
            EXPECT_EQ(face->color, BossValues::propManAnger[1]);
        }
    }
}

TEST_F(PropellerManTest, AtDeathThePropellerBreaksHeFallsAndOnBrutalTheKillIsStored) {
    for (int difficulty : {2, 3}) {
        // Removes any stored kill, so a value left by an earlier run or round cannot pass for this
        // one.
        settings->DeleteKey(StoredKeys::BrutalThirdBossKill);
        Begin("Cpt. Quill", difficulty);
        PutHero(1);
        UntilFiring();
        PropellerMan& q = Quill();
        q.isImmune = false;
        q.bossRequiresImmunityCheck = false;
        const float y = q.transform().Position().y;
        q.TakeDamage(q.CurrentHealth());
        EXPECT_TRUE(q.IsDead());
        EXPECT_EQ(q.propeller->TriggerCount("IsBroken"), 1);
        Seconds(1);
        EXPECT_LT(q.transform().Position().y, y - 2) << "he falls";
        // The default of 0 stands for a missing key, so Hard must leave nothing stored and Brutal
        // must store 1.
        EXPECT_EQ(settings->GetInt(StoredKeys::BrutalThirdBossKill, 0), difficulty == 3 ? 1 : 0);
    }
}

TEST_F(PropellerManTest, KilledWhileCloakedHeLeavesNothingStuck) {
    Begin("Cpt. Quill", 3);
    PutHero(1);
    UntilFiring();
    PropellerMan& q = Quill();
    q.isImmune = false;
    q.bossRequiresImmunityCheck = false;
    q.TakeDamage(q.MaxHealth() * 0.3f);
    CloakDevice* cloak = q.GetComponent<CloakDevice>();
    // Waits until the cloak is complete, so the kill falls while he is hidden.
    ASSERT_TRUE(RunUntil([&] { return cloak->cloaked; }, 30));
    q.TakeDamage(q.CurrentHealth());
    EXPECT_FALSE(BossController::instance->bossActive);
    // Gives the death time to play out before looking for a frozen clock, a pause or a boss still
    // active.
    Seconds(6);
    EXPECT_FALSE(q.gameObject->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Game().gamePaused);
}
}  // namespace

namespace {
TEST_F(PropellerManTest, ASceneReloadInTheMiddleOfACloakStartsTheNextRunClean) {
    Begin("Cpt. Quill", 2);
    PutHero(1);
    UntilFiring();
    PropellerMan& q = Quill();
    q.isImmune = false;
    q.bossRequiresImmunityCheck = false;
    q.TakeDamage(q.MaxHealth() * 0.3f);
    CloakDevice* cloak = q.GetComponent<CloakDevice>();
    // Stops halfway through the fade, with the cloak's work still under way.
    ASSERT_TRUE(RunUntil([&] { return cloak->enabled && cloak->alphaValue < 0.5f; }, 20));
    Game().Restart();
    Frames(3);
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_FALSE(BossController::instance->bossActive);
    // The restart replaces the scene, so q and cloak must not be used from here on; the new boss
    // is looked up afresh.
    auto* fresh = engine->FindObjectOfType<PropellerMan>(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->GetComponent<CloakDevice>()->enabled);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10)) << "the new run plays";
}
}  // namespace
