#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace {
// Failure messages name the case.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
using Strings = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

// A kinematic box sliding right at 5 units/s (0.1 a step) through a box at the origin:
// they overlap from step 21 (x = -0.95) to step 40 (x = 0.95) and part at step 41.
TEST_F(TriggerTest, KinematicPassingKinematicBeginsContinuesAndEndsOnce) {
    Thing mover, target;
    engine->Build([&] {
        mover = MakeThing("Mover", {-3.05f, 0});
        target = MakeThing("Target", {0, 0});
        mover.body->SetVelocity({5, 0});
    });
    Steps(20);
    EXPECT_EQ(mover.log->enters, 0);
    Steps(1);
    EXPECT_EQ(mover.log->trace, (Strings{"enter Target"}));
    EXPECT_EQ(target.log->trace, (Strings{"enter Mover"}));
    Steps(40);
    for (const TriggerLog* log : {mover.log, target.log}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->stays, 19);
        EXPECT_EQ(log->exits, 1);
    }
    EXPECT_EQ(mover.log->trace.back(), "exit Target");
    EXPECT_EQ(World().ContactCount(), 0u);
}

struct PairCase {
    const char* name;
    bool moverHasBody;
    RigidbodyType moverType;
    bool otherHasBody;
    RigidbodyType otherType;
    bool touches;
};

class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

// The mover is placed onto the other for three steps, then taken away.
TEST_P(TriggerPairTest, ReportsWheneverOneSideHasABody) {
    const PairCase& c = GetParam();
    Thing mover, other;
    engine->Build([&] {
        mover = MakeThing("Mover", {-5, 0}, c.moverHasBody, c.moverType);
        other = MakeThing("Other", {0, 0}, c.otherHasBody, c.otherType);
    });
    Steps(2);
    mover.object->transform.SetPosition({0.5f, 0.25f});
    Steps(3);
    mover.object->transform.SetPosition({-5, 0});
    Steps(2);
    const Strings expectMover =
        c.touches ? Strings{"enter Other", "stay Other", "stay Other", "exit Other"} : Strings{};
    const Strings expectOther =
        c.touches ? Strings{"enter Mover", "stay Mover", "stay Mover", "exit Mover"} : Strings{};
    EXPECT_EQ(mover.log->trace, expectMover);
    EXPECT_EQ(other.log->trace, expectOther);
}

INSTANTIATE_TEST_SUITE_P(
    BodyTypes, TriggerPairTest,
    ::testing::Values(
        PairCase{"KinematicKinematic", true, RigidbodyType::Kinematic, true, RigidbodyType::Kinematic, true},
        PairCase{"KinematicStaticBody", true, RigidbodyType::Kinematic, true, RigidbodyType::Static, true},
        PairCase{"KinematicNoBody", true, RigidbodyType::Kinematic, false, RigidbodyType::Static, true},
        PairCase{"DynamicDynamic", true, RigidbodyType::Dynamic, true, RigidbodyType::Dynamic, true},
        PairCase{"DynamicNoBody", true, RigidbodyType::Dynamic, false, RigidbodyType::Static, true},
        PairCase{"StaticBodyNoBody", true, RigidbodyType::Static, false, RigidbodyType::Static, true},
        PairCase{"NoBodyKinematic", false, RigidbodyType::Static, true, RigidbodyType::Kinematic, true},
        PairCase{"NoBodyNoBody", false, RigidbodyType::Static, false, RigidbodyType::Static, false}),
    CaseName<PairCase>);

// What ends a touching pair from the other side, and when the survivor hears of it.
struct EndCase {
    const char* name;
    std::function<void(PhysicsFixture::Thing&)> end;
    bool endsAtOnce;  // at the call; otherwise at the end of the next frame, after one more step
};

class TriggerEndTest : public TriggerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, EndsTheContactOnBothLiveSides) {
    const EndCase& c = GetParam();
    Thing a, b;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {0.5f, 0}, false);
    });
    Steps(3);
    ASSERT_EQ(a.log->enters, 1);
    TriggerLog* bLog = b.log;
    c.end(b);
    if (c.endsAtOnce) {
        EXPECT_EQ(a.log->exits, 1);
        EXPECT_EQ(bLog->trace.back(), "exit A");
    }
    Steps(3);
    EXPECT_EQ(a.log->Without("stay"), (Strings{"enter B", "exit B"}));
    EXPECT_EQ(a.log->stays, c.endsAtOnce ? 2 : 3);
    EXPECT_EQ(World().ContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEndTest,
    ::testing::Values(
        EndCase{"DisableCollider", [](PhysicsFixture::Thing& thing) { thing.box->SetEnabled(false); }, true},
        EndCase{"DeactivateObject", [](PhysicsFixture::Thing& thing) { thing.object->SetActive(false); },
                true},
        EndCase{"DestroyObject", [](PhysicsFixture::Thing& thing) { Destroy(thing.object); }, false},
        EndCase{"DestroyCollider", [](PhysicsFixture::Thing& thing) { Destroy(thing.box); }, false}),
    CaseName<EndCase>);

// So that a call can switch its component back on.
TEST_F(TriggerTest, DisabledComponentsStillHearContacts) {
    Thing a, b;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {0.5f, 0}, false);
        a.log->SetEnabled(false);
    });
    Steps(1);
    EXPECT_EQ(a.log->trace, (Strings{"enter B"}));
}

TEST_F(TriggerTest, ReenabledColliderBeginsAgain) {
    Thing a, b;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {0.5f, 0}, false);
    });
    Steps(2);
    b.box->SetEnabled(false);
    Steps(2);
    b.box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(a.log->trace, (Strings{"enter B", "stay B", "exit B", "enter B"}));
}

// The collider sits on a child two units above its moving body.
TEST_F(TriggerTest, ChildColliderFollowsItsBodyAndCallsTheBodysObject) {
    GameObject* plane = nullptr;
    TriggerLog* planeLog = nullptr;
    Thing wing, cloud;
    engine->Build([&] {
        plane = Make("Plane");
        plane->transform.SetPosition({-3.05f, 0});
        auto* rb = plane->AddComponent<Rigidbody>();
        rb->bodyType = RigidbodyType::Kinematic;
        rb->SetVelocity({5, 0});
        planeLog = plane->AddComponent<TriggerLog>();
        wing = MakeThing("Wing", {0, 0}, false, RigidbodyType::Static, plane);
        wing.object->transform.SetLocalPosition({0, 2});
        cloud = MakeThing("Cloud", {0, 2}, false);
    });
    EXPECT_EQ(wing.box->AttachedRigidbody(), plane->GetComponent<Rigidbody>());
    Steps(20);
    EXPECT_EQ(planeLog->enters, 0);
    Steps(1);
    EXPECT_EQ(planeLog->trace, (Strings{"enter Cloud"}));
    EXPECT_EQ(wing.log->trace, (Strings{"enter Cloud"}));
    EXPECT_EQ(cloud.log->trace, (Strings{"enter Wing"}));  // the other collider, not its body's object
}

// A begin is heard on both sides even when the first side's reaction ends the contact
// (a mine that goes off and switches its collider off): the later sides hear the begin
// and, at once, the end.
TEST_F(TriggerTest, ContactEndedInsideItsBeginCallStillReachesTheOtherSide) {
    GameObject* plane = nullptr;
    TriggerLog* planeLog = nullptr;
    Thing wing, cloud;
    engine->Build([&] {
        plane = Make("Plane");
        plane->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        planeLog = plane->AddComponent<TriggerLog>();
        wing = MakeThing("Wing", {0, 0}, false, RigidbodyType::Static, plane);
        cloud = MakeThing("Cloud", {0.5f, 0}, false);
    });
    wing.log->onEnter = [&](Collider*) { wing.box->SetEnabled(false); };
    Steps(2);
    EXPECT_EQ(wing.log->trace, (Strings{"enter Cloud", "exit Cloud"}));
    EXPECT_EQ(planeLog->trace, (Strings{"enter Cloud", "exit Cloud"}));
    EXPECT_EQ(cloud.log->trace, (Strings{"enter Wing", "exit Wing"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
    Thing a, b, stone;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {0, 0}, false, RigidbodyType::Static, a.object);
        stone = MakeThing("Stone", {0, 0}, false);
    });
    Steps(2);
    EXPECT_EQ(a.log->Without("stay"), (Strings{"enter Stone", "enter Stone"}));  // from A's box and from B's
    EXPECT_EQ(b.log->Without("stay"), (Strings{"enter Stone"}));
}

TEST_F(TriggerTest, BodyAddedOrRemovedAtRunTimeDecidesWhetherCollidersTouch) {
    Thing post, sign;
    engine->Build([&] {
        post = MakeThing("Post", {0, 0}, false);
        sign = MakeThing("Sign", {0.5f, 0}, false);
    });
    Steps(2);
    EXPECT_EQ(post.log->enters, 0);  // two static colliders never touch
    Rigidbody* rb = post.object->AddComponent<Rigidbody>();
    rb->bodyType = RigidbodyType::Kinematic;
    EXPECT_EQ(post.box->AttachedRigidbody(), rb);
    Steps(1);
    EXPECT_EQ(sign.log->trace, (Strings{"enter Post"}));
    Destroy(rb);
    Steps(2);  // the body goes at the end of the first frame
    EXPECT_EQ(sign.log->trace, (Strings{"enter Post", "stay Post", "exit Post"}));
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsTouch) {
    constexpr int kPlayer = 8, kBolts = 9;
    PhysicsLayers& layers = World().Layers();
    ASSERT_TRUE(layers.SetLayerName(kPlayer, "Player"));
    ASSERT_TRUE(layers.SetLayerName(kBolts, "PlayerBolts"));
    EXPECT_EQ(layers.NameToLayer("PlayerBolts"), kBolts);
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    layers.IgnoreLayerCollision(kPlayer, kBolts);
    EXPECT_FALSE(layers.CanTouch(kBolts, kPlayer));  // both ways

    Thing player, bolt, mine;
    engine->Build([&] {
        player = MakeThing("Player", {0, 0});
        bolt = MakeThing("Bolt", {0.5f, 0});
        mine = MakeThing("Mine", {0.25f, 0.5f}, false);
        player.object->SetLayer(kPlayer);
        bolt.object->SetLayer(kBolts);
    });
    Steps(2);
    EXPECT_EQ(player.log->Without("stay"), (Strings{"enter Mine"}));
    EXPECT_EQ(bolt.log->Without("stay"), (Strings{"enter Mine"}));

    layers.SetCanTouch(kPlayer, kBolts, true);
    Steps(1);
    EXPECT_EQ(player.log->Without("stay"), (Strings{"enter Mine", "enter Bolt"}));
    // Ignoring a touching pair ends it at the next step.
    bolt.object->SetLayer(PhysicsLayers::Default);
    layers.IgnoreLayerCollision(kPlayer, PhysicsLayers::Default);
    Steps(1);
    EXPECT_EQ(player.log->Without("stay"), (Strings{"enter Mine", "enter Bolt", "exit Bolt", "exit Mine"}));
}

TEST_F(TriggerTest, ShapeAndScaleChangesApplyAtTheNextStep) {
    Thing a, b;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {2, 0}, false);
    });
    Steps(1);
    EXPECT_EQ(a.log->enters, 0);
    a.box->size = {3.2f, 1};  // reaches x = 1.6, B starts at 1.5
    Steps(1);
    EXPECT_EQ(a.log->enters, 1);
    a.box->size = {1, 1};
    Steps(1);
    EXPECT_EQ(a.log->exits, 1);
    b.object->transform.SetLocalScale({4, 1, 1});  // B now starts at x = 0
    Steps(1);
    EXPECT_EQ(a.log->enters, 2);
}

// Everything a callback may do to contacts still waiting for their calls. A touches
// B and C in the same step and acts in its first begin call (the one with B).
struct MeddleCase {
    const char* name;
    std::function<void(Collider* other)> act;
    Strings expectA;
    Strings expectC;
};

class TriggerMeddleTest : public TriggerTest, public ::testing::WithParamInterface<MeddleCase> {
protected:
    Strings aTrace;  // A may be gone by the end; ends still arrive while the engine shuts down
};

TEST_P(TriggerMeddleTest, CallbackMayEndContactsMidStep) {
    const MeddleCase& c = GetParam();
    Thing a, b, cc;
    engine->Build([&] {
        a = MakeThing("A", {0, 0});
        b = MakeThing("B", {0.6f, 0.9f});  // misses C
        cc = MakeThing("C", {-0.5f, 0}, false);
    });
    a.log->copyTo = &aTrace;
    bool acted = false;
    a.log->onEnter = [&](Collider* other) {
        if (acted) return;
        acted = true;
        c.act(other);
    };
    Steps(2);
    EXPECT_EQ(TriggerLog::Without(aTrace, "stay"), c.expectA);
    EXPECT_EQ(cc.log->Without("stay"), c.expectC);
}

void DisableA(Collider*) { GameObject::Find("A")->GetComponent<BoxCollider>()->SetEnabled(false); }

INSTANTIATE_TEST_SUITE_P(
    Acts, TriggerMeddleTest,
    ::testing::Values(
        // Deferred: B stays in play until the frame ends, then its contact ends with it.
        MeddleCase{"DestroyOther",
                   [](Collider* o) { Destroy(o->gameObject); },
                   {"enter B", "enter C", "exit B"},
                   {"enter A"}},
        // At once: A hears the end inside its own begin call; B never began, so hears nothing.
        MeddleCase{"DeactivateOther",
                   [](Collider* o) { o->gameObject->SetActive(false); },
                   {"enter B", "exit B", "enter C"},
                   {"enter A"}},
        MeddleCase{"DisableOtherCollider",
                   [](Collider* o) { o->SetEnabled(false); },
                   {"enter B", "exit B", "enter C"},
                   {"enter A"}},
        // A's pending begin with C had been found in the same step: both sides still hear
        // it, and at once its end, since A's collider is off.
        MeddleCase{"DisableOwnCollider",
                   DisableA,
                   {"enter B", "exit B", "enter C", "exit C"},
                   {"enter A", "exit A"}},
        MeddleCase{"DestroySelf",
                   [](Collider*) { Destroy(GameObject::Find("A")); },
                   {"enter B", "enter C", "exit B", "exit C"},
                   {"enter A", "exit A"}}),
    CaseName<MeddleCase>);
}  // namespace

namespace {
// A blast that grows over its first frames (its scale animated) while it overlaps a
// body: one begin, however often its shape is rebuilt, and however frames and steps fall.
TEST_F(TriggerTest, AColliderGrowingWhileItOverlapsBeginsOnce) {
    for (const float frame : {Time::FixedDeltaTime(), 1.0f / 60}) {
        Thing blast, target;
        engine->Build([&] {
            blast = MakeThing("Blast", {0, 0}, false);
            target = MakeThing("Target", {0.9f, 0}, true, RigidbodyType::Dynamic);
            blast.object->AddComponent<CircleCollider>()->radius = 0.9f;
            blast.box->SetEnabled(false);
        });
        for (int i = 0; i < 40; ++i) {
            const float s = 0.5f + 0.02f * static_cast<float>(i);
            blast.object->transform.SetLocalScale({s, s, 1});
            engine->RunFrame(frame);
        }
        EXPECT_EQ(target.log->enters, 1) << "frames of " << frame;
        EXPECT_EQ(target.log->exits, 0) << "frames of " << frame;
        Destroy(blast.object);
        Destroy(target.object);
        Steps(1);
    }
}
}  // namespace
