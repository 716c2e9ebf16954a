/*
 * Follows an air-drop crate through its cycle: taken from the pool, released above the view,
 * drifting down and left, broken by a touch, then flown back up to wait. The release flag starts a
 * drop, positionPicked says that its starting place is already chosen, and lootDropped says that
 * it has broken. Tests steer the crate by setting these flags and its position, then let frames
 * run so that physics and its own update respond. Heights and widths are measured from the centre
 * of the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/CameraController.h"
#include "hazards/HazardFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "player/LootMotor.h"
#include "player/Parachute.h"
#include "scenes/HazardTemplates.h"

namespace {
class ParachuteTest : public HazardFixture {
protected:
    void SetUp() override {
        HazardFixture::SetUp();
        Play(1);
        QuietSky();
        // Read after Play, once the run's camera exists; the bounds in the tests below are all
        // built from it.
        view = Game().camController->cameraSize;
    }
    // The air-drop ability: a crate from the pool, released.
    Parachute* Release() {
        GameObject* o = ObjectPooler::instance->SpawnFromPool("AirDrop");
        auto* crate = o->GetComponent<Parachute>();
        crate->release = true;
        return crate;
    }
    Vector2 view;
};

// W and H are the view's half-size (14.2 by 8 here).
TEST_F(ParachuteTest, AReleasedCrateComesInAboveTheRightHalfAndFallsTowardsTwiceBelow) {
    Parachute* crate = Release();
    Frames(1);
    const Vector3 p = crate->transform().Position();
    EXPECT_NEAR(p.y, 2 * view.y, 0.05f);
    // With a half-width of 14.2 the crate starts between 7.1 and 21.3. The small allowance covers
    // the drift of the frame that has already run.
    EXPECT_GE(p.x, 0.5f * view.x - 0.05f);
    EXPECT_LE(p.x, 1.5f * view.x);
    EXPECT_FLOAT_EQ(crate->target.y, -2 * view.y);
    Seconds(2);
    const Vector3 later = crate->transform().Position();
    EXPECT_LT(later.y, p.y);
    EXPECT_LT(later.x, p.x) << "drifting with the wind of the scrolling world";
}

// Wherever a release puts it, the crate passes over the pilot low enough to be caught
// without leaving the screen: the whole crate under the top edge.
TEST_F(ParachuteTest, EveryDropPassesOverThePilotWithinItsReach) {
    GameObject* o = ObjectPooler::instance->SpawnFromPool("AirDrop");
    auto* crate = o->GetComponent<Parachute>();
    const float pilotX = PilotAt().x;
    // Positions refer to the crate's centre, so half its height comes off the view's upper edge to
    // keep the whole crate on screen.
    const float ceiling = view.y - o->GetComponent<BoxCollider>()->size.y / 2;
    float highest = -1e9f, lowest = 1e9f;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        // Seeding makes every drop repeatable, and the messages name the seed that failed.
        Random::Seed(seed);
        // The same crate is reused for all the drops; clearing this flag makes the next release
        // choose a new place instead of carrying on from where the last one ended.
        crate->positionPicked = false;
        crate->release = true;
        Frames(1);
        // A crate starting left of the pilot would end the wait below at once, and its height
        // would say nothing about the crossing.
        ASSERT_GT(crate->transform().Position().x, pilotX) << "seed " << seed;
        ASSERT_TRUE(RunUntil([&] { return crate->transform().Position().x <= pilotX; }, 30))
            << "seed " << seed;
        const float y = crate->transform().Position().y;
        EXPECT_LE(y, ceiling) << "seed " << seed << " crossed the pilot at " << y;
        EXPECT_FALSE(crate->lootDropped) << "seed " << seed;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_GT(highest - lowest, 2) << "the drops still come in at many heights";
}

TEST_F(ParachuteTest, ItBreaksOnlyWhenReleasedAndInView) {
    const float w = view.x, h = view.y;
    // The limits differ by edge. With a half-height of 8, a crate centred at 9.5 still breaks and
    // one at 10.5 does not, while at the bottom -7.5 is already too low. On the right, 14.0 of
    // 14.2 is too far out.
    const struct {
        const char* name;
        Vector2 at;
        bool released;
        bool breaks;
    } cases[] = {
        {"in the middle of the view", {2, 0}, true, true},
        {"half out at the top", {2, h + 1.5f}, true, true},
        {"high above the top edge", {2, h + 2.5f}, true, false},
        {"at the bottom edge", {2, -h + 0.5f}, true, false},
        {"past the right edge", {w - 0.2f, 0}, true, false},
        {"not released", {2, 0}, false, false},
    };
    for (const auto& c : cases) {
        GameObject* o = ObjectPooler::instance->SpawnFromPool("AirDrop");
        auto* crate = o->GetComponent<Parachute>();
        crate->release = c.released;
        crate->positionPicked = true;  // placed by the test, not by its release
        o->transform.SetPosition({c.at.x, c.at.y, 0});
        GameObject* touch = MakeTouch("Untagged", {c.at.x, c.at.y, 0}, 0.3f);
        Frames(3);
        EXPECT_EQ(crate->lootDropped, c.breaks) << c.name;
        EXPECT_EQ(engine->FindObjectOfType<LootMotor>() != nullptr, c.breaks) << c.name;
        engine->Destroy(touch);
        // Loot left lying here would be found by the next case's search and make an unbroken crate
        // look broken.
        if (LootMotor* loot = engine->FindObjectOfType<LootMotor>()) engine->Destroy(loot->gameObject);
        // Back at rest for the next case.
        crate->release = false;
        crate->lootDropped = false;
        // Breaking switches the collider off, so it must be back on or the next case could not
        // register a touch.
        o->GetComponent<BoxCollider>()->SetEnabled(true);
        Frames(1);
    }
}

TEST_F(ParachuteTest, ABrokenCrateFliesBackUpAndWaitsForTheNextRelease) {
    Parachute* crate = Release();
    Frames(1);
    const float startY = crate->startPos.y;
    crate->transform().SetPosition({2, 0, 0});
    GameObject* touch = MakeTouch("Untagged", {2, 0, 0}, 0.3f);
    Frames(3);
    engine->Destroy(touch);
    ASSERT_TRUE(crate->lootDropped);
    auto* anim = crate->crate->GetComponent<Animator>();
    Frames(2);
    EXPECT_EQ(anim->CurrentState(), "Broken");
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->Enabled());
    // The crate clears its own release flag once it is back up, which marks the end of the cycle;
    // the checks after this expect everything reset for another drop.
    ASSERT_TRUE(RunUntil([&] { return !crate->release; }, 20));
    EXPECT_FLOAT_EQ(crate->transform().Position().y, startY);
    EXPECT_FALSE(crate->lootDropped);
    EXPECT_FALSE(crate->positionPicked);
    EXPECT_TRUE(crate->GetComponent<BoxCollider>()->Enabled());
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Falling");
}

TEST_F(ParachuteTest, ACrateThatFallsOutOfViewCanNoLongerBreak) {
    Parachute* crate = Release();
    Frames(1);
    crate->transform().SetPosition({2, -view.y - 0.1f, 0});
    Frames(2);
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->Enabled());
}

// Two things reach a crate in the same physics step (the player's body and its loot
// catcher, say): the crate breaks once.
TEST_F(ParachuteTest, TwoTouchesInOneStepDropOneItem) {
    Parachute* crate = Release();
    crate->lootPrefab = {HazardTemplates::HealthPotionLoot()};  // no rare loot that vanishes on a touch
    Frames(1);
    crate->transform().SetPosition({2, 0, 0});
    // Both touching objects are created in one batch, so they meet the crate in the same physics
    // step and neither gets there first.
    engine->Build([&] {
        for (int i = 0; i < 2; ++i) {
            GameObject* o = engine->CreateObject("Toucher");
            o->transform.SetPosition({2, 0, 0});
            o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
            o->AddComponent<CircleCollider>()->radius = 0.3f;
        }
    });
    Frames(2);
    ASSERT_TRUE(crate->lootDropped);
    std::vector<GameObject*> loot;
    // The two touching objects are untagged as well, so only objects with a LootMotor are counted.
    engine->FindAllWithTag("Untagged", loot);
    int drops = 0;
    for (GameObject* o : loot)
        if (o->GetComponent<LootMotor>()) ++drops;
    EXPECT_EQ(drops, 1);
}
}  // namespace
