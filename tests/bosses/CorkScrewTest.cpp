/*
 * Runs the CorkScrew boss through simulated frames and checks its charge and return, its height
 * lock, how bolts and contact do damage, its enraged speed, its arrow and its death. Each test
 * sets the difficulty first, then brings the boss in, steps time with Frames, Seconds or RunUntil,
 * and reads the boss's own fields. Since he passes through waiting, seeking, charging and
 * returning, the tests wait for the state they need before they measure. Bolt and Alone fix damage
 * and hit chances so that the expected losses are exact.
 */
#include <gtest/gtest.h>

#include "bosses/Arrow.h"
#include "bosses/CorkScrew.h"
#include "bosses/Speech.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioBackend.h"
#include "platform/physics/Rigidbody.h"
#include "player/Projectile.h"
#include "scenes/BossValues.h"
#include "support/BossFightFixture.h"

namespace {
class CorkScrewTest : public BossFightFixture {
protected:
    // Half the visible width: the screen runs from -W() to W(), so the turning point at -1.5 * W()
    // lies half a W() past the left edge.
    float W() { return Game().camController->cameraSize.x; }
    // A bolt fired from `at` towards the right, as the gun fires it.
    Projectile* Bolt(Vector3 at) {
        GameObject* o = Instantiate(Gun().projectilePrefab, at, 0);
        auto* bolt = o->GetComponent<Projectile>();
        // The fixed damage is what the health checks count on: a hit for triple damage has to cost
        // exactly 5 * 3 = 15.
        bolt->damage = 5;
        return bolt;
    }
    // Rolf alone: no mines or storms to touch him.
    CorkScrew& Alone(int difficulty) {
        Ready(difficulty);
        // A spawn interval this long puts the next hazard far beyond the end of a test.
        Game().repeatRate = 1e6f;
        Pilot().hitRating = 100;  // no misses
        Pilot().critChance = -1;  // and no criticals
        auto& rolf = Bring<CorkScrew>();
        return rolf;
    }
};

TEST_F(CorkScrewTest, HeChargesToHalfAHalfWidthPastTheLeftEdgeAndComesBackToHisEntry) {
    auto& rolf = Alone(1);
    const float entry = rolf.returnTar;
    EXPECT_FLOAT_EQ(entry, BossValues::corkScrewEntry.x);
    float leftmost = rolf.transform().Position().x, rightmost = leftmost;
    bool returned = false;
    for (int i = 0; i < 60 * 12 && !returned; ++i) {
        Frames(1);
        const float x = rolf.transform().Position().x;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        // Standing at the entry also gives x == entry, so the leftmost point must first have gone
        // below zero for it to count as a return.
        returned = leftmost < 0 && x == entry;
    }
    ASSERT_TRUE(returned);
    // He turns back in the frame he reaches it, so a frame's step short of it is where he is seen.
    EXPECT_NEAR(leftmost, -1.5f * W(), rolf.originalMoveSpeed * kFrame);
    EXPECT_FLOAT_EQ(rightmost, entry) << "never further right than his entry";
}

TEST_F(CorkScrewTest, HeLocksThePlayersHeightClampedToTwoThirdsOfTheHalfHeight) {
    Ready(1);
    // Without gravity the pilot stays at the height set next while the boss seeks it.
    Pilot().GetComponent<Rigidbody>()->gravityScale = 0;
    // The height is picked to lie beyond the clamp, so the lock has to settle on the limit and not
    // on the pilot.
    Pilot().transform().SetPosition({Pilot().transform().Position().x, 7.4f, 0});
    auto& rolf = Bring<CorkScrew>();
    ASSERT_TRUE(RunUntil([&] { return rolf.PlayerLock(); }, 2));
    EXPECT_NEAR(rolf.transform().Position().y, Game().camController->cameraSize.y * 2 / 3, 1e-4);
    // Once locked he stops following, so the charge keeps its height even if the player moves.
    EXPECT_FALSE(rolf.followPlayer);
}

TEST_F(CorkScrewTest, BoltsOnTheWayOutAreIgnoredOnNormalDeflectedOnHardAndHurtOnTheWayBack) {
    const struct {
        int difficulty;
        bool returning;
        bool deflected;
        bool hurt;
    } cases[] = {
        {1, false, false, false}, {2, false, true, false}, {1, true, false, true}, {2, true, false, true}};
    for (const auto& c : cases) {
        auto& rolf = Alone(c.difficulty);
        // Wait until he is on screen, charging or on his way back.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The window leaves 3 units to the right edge, and immunity must be over, or a
                // bolt without effect would prove nothing about the direction.
                const float x = rolf.transform().Position().x;
                return rolf.BossReturning() == c.returning && x > 0 && x < W() - 3 && !rolf.isImmune;
            },
            15));
        // Drops earlier sounds, so the ricochets counted below belong to this bolt alone.
        engine->Audio().Headless()->ClearEvents();
        const float before = rolf.CurrentHealth();
        // Into the middle of his body, under the drill.
        const Ref<Projectile> bolt = Bolt(rolf.transform().Position() + Vector3{-2.2f, -0.6f, 0});
        Frames(12);
        // A deflected bolt flies on; one that landed, or was shrugged off, is gone.
        EXPECT_EQ(bolt && bolt->deflect, c.deflected) << c.difficulty << " returning " << c.returning;
        EXPECT_EQ(rolf.CurrentHealth() < before, c.hurt) << c.difficulty << " returning " << c.returning;
        int ricochets = 0;
        for (const AudioEvent& e : engine->Audio().Headless()->Events()) ricochets += e.clip == "Ricochet";
        EXPECT_EQ(ricochets, c.deflected ? 1 : 0);
    }
}

TEST_F(CorkScrewTest, HisEyeTakesTripleDamageEvenOnTheWayOut) {
    auto& rolf = Alone(2);
    ASSERT_TRUE(RunUntil([&] { return !rolf.isImmune && rolf.transform().Position().x < W() - 3; }, 8));
    ASSERT_FALSE(rolf.BossReturning());
    const float before = rolf.CurrentHealth();
    GameObject* eye = rolf.gameObject->FindChild("Eye");
    // Starts 1.4 to the left of the eye and flies right into it, so the eye is struck and not the
    // body.
    const Ref<Projectile> bolt = Bolt(eye->transform.Position() + Vector3{-1.4f, 0, 0});
    Frames(3);
    EXPECT_FALSE(bolt) << "it landed";
    // Triple the bolt's 5.
    EXPECT_FLOAT_EQ(before - rolf.CurrentHealth(), 15);
}

TEST_F(CorkScrewTest, APlayerInHisWayIsHitEveryHalfSecondWithATauntRequest) {
    auto& rolf = Alone(1);
    Pilot().isImmune = false;
    // Enough health to outlast two seconds of hits, so death cannot cut the count short.
    Pilot().maxHealth = Pilot().currentHealth = 10000;
    ASSERT_TRUE(RunUntil([&] { return rolf.PlayerLock() && !rolf.isImmune; }, 8));
    rolf.GetComponent<Speech>()->openingSpeech = true;
    auto* body = Pilot().GetComponent<Rigidbody>();
    const float before = Pilot().CurrentHealth();
    for (int i = 0; i < 60 * 2; ++i) {
        // The pilot is pinned to the boss each frame, or a push or his own motion would break the
        // contact.
        body->SetVelocity({0, 0});
        Pilot().transform().SetPosition(rolf.transform().Position());
        Frames(1);
    }
    // Dividing the loss by the damage of one hit gives the number of hits: 2 s at one per half
    // second is 4, give or take one at the ends.
    EXPECT_NEAR((before - Pilot().CurrentHealth()) / rolf.CorkScrewDamage(), 4, 1) << "two a second";
}

TEST_F(CorkScrewTest, EnragedHeChargesAndReturnsAThirdFasterButSeeksAsBefore) {
    auto& rolf = Alone(1);
    // Read before the wound, because enraging overwrites originalMoveSpeed.
    const float charge = rolf.originalMoveSpeed;
    HealthAt(rolf, 15);
    ASSERT_TRUE(rolf.HasEnraged());
    EXPECT_FLOAT_EQ(rolf.originalMoveSpeed, charge * 1.3f);
    ASSERT_TRUE(RunUntil([&] { return rolf.PlayerLock() && rolf.transform().Position().x < W(); }, 8));
    const float x = rolf.transform().Position().x;
    Frames(6);
    EXPECT_NEAR(x - rolf.transform().Position().x, charge * 1.3f * 6 * kFrame, 1e-3);
    // Seeking the player's height he snaps at 100 a second.
    rolf.targetAcquired = false;
    rolf.followPlayer = true;
    Frames(1);
    // The rise of 1.3 leaves the seek speed alone: it stays 100 and does not become 130.
    EXPECT_FLOAT_EQ(rolf.moveSpeed, 100);
}

TEST_F(CorkScrewTest, TheArrowShowsHisHeightOnlyWhileHeWaitsOffScreen) {
    auto& rolf = Alone(1);
    GameObject* marker = rolf.GetComponent<Arrow>()->arrow.Get();
    bool shownOnScreen = false, shownWaiting = false;
    for (int i = 0; i < 60 * 14; ++i) {
        Frames(1);
        // A hidden marker may hold an old position, so only frames that show it are checked.
        if (!marker->ActiveSelf()) continue;
        const Vector3 at = marker->transform.Position();
        EXPECT_FLOAT_EQ(at.x, W() / 2);
        // Placed from his height as the arrow last read it: at most a frame's step behind.
        EXPECT_NEAR(at.y, rolf.transform().Position().y, 100 * kFrame);
        // Both flags gather over the whole run: one shown frame while waiting is enough, one shown
        // frame on screen fails the test.
        shownOnScreen = shownOnScreen || rolf.transform().Position().x < W();
        shownWaiting = shownWaiting || (rolf.followPlayer && rolf.isImmune);
    }
    EXPECT_TRUE(shownWaiting);
    EXPECT_FALSE(shownOnScreen);
}

TEST_F(CorkScrewTest, DeadHeTumblesDown) {
    auto& rolf = Alone(1);
    // Waits out the immunity so that the kill is made on a vulnerable boss.
    ASSERT_TRUE(RunUntil([&] { return !rolf.isImmune; }, 8));
    const float y = rolf.transform().Position().y;
    Kill(rolf);
    Seconds(1);
    EXPECT_LT(rolf.transform().Position().y, y - 2);
    // With no constraints left the body is free to fall and to turn.
    EXPECT_EQ(rolf.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
    EXPECT_EQ(settings->GetInt(StoredKeys::BrutalSecondBossKill, 0), 0) << "not on Normal";
}
}  // namespace
