/*
 * Checks the bolts of the player's gun and the bullets of a boss from their rolls to their
 * removal. The rolls are tested on volleys placed high above the scene, where nothing can be hit.
 * Contacts are tested by pressing the fire button with a boss or a tagged collider four units
 * away, then reading the target's health, the bolts left and the shot statistics. Chances are
 * forced through the player's fields, which must be set before a bolt is made, as it makes its
 * rolls early in its life.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/MindBender.h"
#include "player/PlayerFixture.h"
#include "player/Projectile.h"

namespace {
class ProjectileTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
        Play();
        Frames(1);
    }
    // `n` bolts of the player's gun far out of everyone's way, after their first frame.
    std::vector<Projectile*> Volley(int n, float damage = 5) {
        std::vector<Projectile*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* o = engine->Instantiate(Gun().projectilePrefab, {0, 200, 0});
            auto* p = o->GetComponent<Projectile>();
            p->damage = damage;
            out.push_back(p);
        }
        Frames(1);
        return out;
    }
    // One bolt from the gun, with its rolls forced: a hit that is (or is not) critical.
    Projectile* Fire(bool critical, int damage) {
        Hero().hitRating = 100;
        Hero().critChance = critical ? 100 : -1;
        Hero().minDamage = damage;
        Hero().maxDamage = damage + 1;
        Press("FireButton");
        Frames(2);
        std::vector<GameObject*> bolts;
        engine->FindAllWithTag("LazerBolt", bolts);
        return bolts.empty() ? nullptr : bolts.back()->GetComponent<Projectile>();
    }
};

TEST_F(ProjectileTest, MissesFollowTheHitRating) {
    const struct {
        int hitRating;
        // At 88 the rolls 89 to 100 miss. From 100 upwards no roll is left that could miss, so
        // those rows allow none.
        int low, high;  // misses in 600 bolts: 12 in 101 at 88 is about 71
    } cases[] = {{88, 45, 100}, {188, 0, 0}, {100, 0, 0}};
    for (const auto& c : cases) {
        Hero().hitRating = c.hitRating;
        int misses = 0;
        for (Projectile* p : Volley(600)) misses += p->missed ? 1 : 0;
        EXPECT_GE(misses, c.low) << c.hitRating;
        EXPECT_LE(misses, c.high) << c.hitRating;
    }
}

TEST_F(ProjectileTest, AMissIsNeverCriticalAndPassesThroughSaying) {
    Hero().hitRating = -1;  // every bolt misses
    // Would make every bolt critical, so a plain one shows that the miss takes precedence.
    Hero().critChance = 100;
    for (Projectile* p : Volley(50, 7)) {
        EXPECT_TRUE(p->missed);
        EXPECT_FALSE(p->isCritical());
        EXPECT_FLOAT_EQ(p->Damage(), 7);
        // With its collider off the bolt meets nothing, which is how it passes through a target.
        EXPECT_FALSE(p->GetComponent<Collider>()->Enabled());
    }
    EXPECT_TRUE(Shows("Miss"));
}

TEST_F(ProjectileTest, CriticalsTripleTheDamageAtTheCriticalChance) {
    Hero().hitRating = 100;
    int crits = 0;
    // Each bolt is checked against its own roll, 4 * 3 = 12 or a plain 4, so the damage rule is
    // exact while the number of criticals may vary.
    for (Projectile* p : Volley(600, 4)) {
        if (p->isCritical()) {
            ++crits;
            EXPECT_FLOAT_EQ(p->Damage(), 12);
        } else {
            EXPECT_FLOAT_EQ(p->Damage(), 4);
        }
    }
    // 6 in 101 with no points: about 36 of 600.
    EXPECT_GT(crits, 18);
    EXPECT_LT(crits, 55);
}

TEST_F(ProjectileTest, ABoltDealsItsRolledDamageToTheBossItReachesAndCountsAHit) {
    // The boss is 30 units tall, so the bolt reaches it wherever the player hangs.
    auto* boss = PlaceBoss<MindBender>({4, 0, 0});
    // One frame lets the new boss start before anything hits it.
    Frames(1);
    Projectile* bolt = Fire(false, 7);
    ASSERT_NE(bolt, nullptr);
    EXPECT_FLOAT_EQ(bolt->Damage(), 7);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 993);
    EXPECT_EQ(Bolts(), 0) << "spent on its first contact";
    EXPECT_EQ(Stats().shotsHitOneRun, 1);
    EXPECT_EQ(Stats().shotsFiredOneRun, 1);
}

TEST_F(ProjectileTest, ACriticalSaysSoWhenItLandsAndSetsTheHighestCritical) {
    // Below the 7 * 3 = 21 of the first critical and above the 3 * 3 = 9 of the second, so the
    // first must replace it and the second must not.
    Stats().highestCrit = 15;
    auto* boss = PlaceBoss<MindBender>({4, 0, 0});
    Frames(1);
    Fire(true, 7);
    EXPECT_FALSE(Shows("Critical Hit!")) << "not before it reaches the boss";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 1000 - 21);
    EXPECT_TRUE(Shows("Critical Hit!"));
    EXPECT_FLOAT_EQ(Stats().highestCrit, 21);
    // The gun needs this pause before it fires again.
    Seconds(2.5);
    Fire(true, 3);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Stats().highestCrit, 21) << "a lower critical keeps the record";
}

// Removal waits for the end of the frame, so one bolt can meet several parts before it goes.
TEST_F(ProjectileTest, ABoltLandsOnceWhenItMeetsTwoPartsInOneStep) {
    const struct {
        const char* what;
        bool boss;  // else two hazards in the same place
    } cases[] = {{"a boss's two colliders", true}, {"two hazards", false}};
    for (const auto& c : cases) {
        GameObject* target = nullptr;
        Bosses* boss = nullptr;
        if (c.boss) {
            boss = PlaceBoss<MindBender>({4, 0, 0});
            target = boss->gameObject;
            engine->Build([&] {
                GameObject* part = engine->CreateObject("Arm", target);
                part->AddComponent<BoxCollider>()->size = {2, 30};  // the same box: both met at once
            });
        } else {
            target = PlaceThing("Hazard", {4, 0, 0}, {2, 30});
            // As a child of the first hazard it is removed together with it at the end of the
            // case.
            PlaceThing("Hazard", {4, 0, 0}, {2, 30})->SetParent(target);
        }
        Frames(1);
        // Both cases share one run and its counters, so the difference is checked and not the
        // total.
        const float hitsBefore = Stats().shotsHitOneRun;
        Fire(false, 7);
        Seconds(0.5);
        EXPECT_EQ(Bolts(), 0) << c.what;
        if (boss) {
            EXPECT_FLOAT_EQ(boss->CurrentHealth(), 993) << c.what << ": the damage once";
        }
        EXPECT_FLOAT_EQ(Stats().shotsHitOneRun - hitsBefore, 1) << c.what << ": one shot, one hit";
        engine->Destroy(target);
        Seconds(3);  // the shot comes back
    }
}

TEST_F(ProjectileTest, AnImmuneBossTakesNothingAndTheShotIsNoHit) {
    auto* boss = PlaceBoss<MindBender>({4, 0, 0});
    Frames(1);
    // An immune boss still uses up the bolt, but neither its health nor the hit count may change.
    boss->isImmune = true;
    Fire(false, 7);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 1000);
    EXPECT_EQ(Bolts(), 0);
    EXPECT_EQ(Stats().shotsHitOneRun, 0);
}

TEST_F(ProjectileTest, OtherCollidersStopTheBoltAndOnlyHazardsCountAsHits) {
    // All three tags use up the bolt; the hit count alone tells them apart.
    const struct {
        const char* tag;
        float hits;
    } cases[] = {{"Hazard", 1}, {"Bird", 0}, {"Untagged", 0}};
    for (const auto& c : cases) {
        GameObject* thing = PlaceThing(c.tag, {4, 0, 0}, {1, 30});
        Frames(1);
        const float before = Stats().shotsHitOneRun;
        Fire(false, 5);
        Seconds(0.5);
        EXPECT_EQ(Bolts(), 0) << c.tag;
        EXPECT_FLOAT_EQ(Stats().shotsHitOneRun - before, c.hits) << c.tag;
        engine->Destroy(thing);
        Seconds(3);  // the shot comes back
    }
}

TEST_F(ProjectileTest, AMissedBoltFliesThroughTheBossAndExpires) {
    auto* boss = PlaceBoss<MindBender>({4, 0, 0});
    Frames(1);
    Hero().hitRating = -1;
    // Presses the button itself because Fire would set the hit rating back to 100.
    Press("FireButton");
    Frames(2);
    ASSERT_EQ(Bolts(), 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 1000);
    EXPECT_EQ(Bolts(), 1) << "still flying";
    // Together with the half second before, this brings the flight to about 1.1 seconds, past the
    // bolt's lifetime.
    Seconds(0.6);
    EXPECT_EQ(Bolts(), 0) << "gone after its lifetime";
}

TEST_F(ProjectileTest, ABossBulletHurtsThePlayerWithNoRollsOrText) {
    Hero().hitRating = -1;  // a bullet never rolls a miss, whatever the player's stats
    GameObject* o = nullptr;
    engine->Build([&] {
        o = engine->CreateObject("Bullet");
        o->SetTag("Bullet");
        o->transform.SetPosition({4, 0, 0});
        o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        o->AddComponent<BoxCollider>()->size = {0.4f, 0.4f};
        auto* p = o->AddComponent<Projectile>();
        // A bullet flies left at a positive speed, so from x = 4 at 20 units a second it needs
        // about a fifth of a second to the player.
        p->bullet = true;
        p->moveSpeed = 20;  // flies left, at the player
        p->damage = 12;
        // Longer than the one second the test runs, so the bullet can only be gone because it hit
        // something.
        p->deathTimer = 3;
    });
    // Turns false once the object is destroyed, where the plain pointer would dangle.
    Ref<GameObject> bullet(o);
    Seconds(1);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 88);
    EXPECT_FALSE(bullet) << "spent on the player";
    EXPECT_FALSE(Shows("Miss"));
    EXPECT_FALSE(Shows("Critical Hit!"));
}
}  // namespace
