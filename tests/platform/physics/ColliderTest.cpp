/*
 * Checks the geometry of box, circle and polygon colliders: the world bounds that follow from
 * offset, scale, rotation and parent, then which shapes touch. The touch tests place a probe with
 * a kinematic body, run frames of one physics step and compare the begin calls in its TriggerLog
 * with the expected count. Scenes are put together inside engine->Build, which fills pointers that
 * the test reads afterwards. The last two tests look at the whole world: ends delivered while the
 * engine is torn down, and a long run of contacts that must not allocate once its lists have
 * grown.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace {
// Failure messages name the case.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of the
// case structs. The constraint keeps it away from types without a `name`.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
using Strings = std::vector<std::string>;

class ColliderTest : public PhysicsFixture {
protected:
    // Compares both corners, then samples one axis of the centre and one of the size to see that
    // they agree with the corners. The tolerance leaves room for float rounding.
    static void ExpectBounds(const Bounds& b, Vector2 min, Vector2 max) {
        EXPECT_NEAR(b.min.x, min.x, 1e-5f);
        EXPECT_NEAR(b.min.y, min.y, 1e-5f);
        EXPECT_NEAR(b.max.x, max.x, 1e-5f);
        EXPECT_NEAR(b.max.y, max.y, 1e-5f);
        EXPECT_NEAR(b.center.x, (min.x + max.x) / 2, 1e-5f);
        EXPECT_NEAR(b.size.y, max.y - min.y, 1e-5f);
    }
};

// A 2 x 1 box offset by (1, 0), on an object at (3, 4) scaled 2 and turned 90 degrees:
// locally x in [0, 2], y in [-0.5, 0.5]; scaled, turned and moved: x in [2, 4], y in [4, 8].
TEST_F(ColliderTest, BoundsFollowOffsetScaleRotationAndParent) {
    BoxCollider* box = nullptr;
    CircleCollider* circle = nullptr;
    PolygonCollider* poly = nullptr;
    engine->Build([&] {
        GameObject* parent = Make("Parent");
        parent->transform.SetPosition({3, 4});
        parent->transform.SetLocalScale({2, 2, 1});
        GameObject* o = Make("Box", parent);
        // Counter-clockwise: local (x, y) goes to (-y, x), so the offset points up. A clockwise
        // turn would give y in [0, 4] instead of [4, 8].
        o->transform.SetLocalRotation(90);
        box = o->AddComponent<BoxCollider>();
        box->size = {2, 1};
        box->offset = {1, 0};

        GameObject* c = Make("Circle");
        c->transform.SetPosition({1, 1});
        c->transform.SetLocalScale({1, 3, 1});
        circle = c->AddComponent<CircleCollider>();
        circle->radius = 0.5f;

        poly = Make("Poly")->AddComponent<PolygonCollider>();
        poly->points = {{0, 0}, {2, 0}, {0, 3}};
        poly->offset = {-1, 0};
    });
    ExpectBounds(box->Bounds(), {2, 4}, {4, 8});
    EXPECT_FLOAT_EQ(circle->WorldRadius(), 1.5f);  // the larger axis
    // Uneven scale does not make an ellipse: the radius 0.5 * 3 = 1.5 holds on both axes, giving 1
    // - 1.5 = -0.5 and 1 + 1.5 = 2.5.
    ExpectBounds(circle->Bounds(), {-0.5f, -0.5f}, {2.5f, 2.5f});
    ExpectBounds(poly->Bounds(), {-1, 0}, {1, 3});
}

// An L: the square [1, 2] x [1, 2] is cut out of [0, 2] x [0, 2].
struct ProbeCase {
    const char* name;
    Vector2 at;
    bool touches;
};

// ColliderTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PolygonProbeTest : public ColliderTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(PolygonProbeTest, ConcaveOutlineTouchesOnlyWhereItIs) {
    TriggerLog* log = nullptr;
    engine->Build([&] {
        GameObject* l = Make("L");
        // The fourth point, (1, 1), is the inward corner that makes the outline concave.
        l->AddComponent<PolygonCollider>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
        GameObject* probe = Make("Probe");
        probe->transform.SetPosition(GetParam().at);
        // Two colliders without a body never report a contact, so the probe carries one. Kinematic
        // keeps gravity from moving it away from `at` before the shapes are compared.
        probe->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        probe->AddComponent<CircleCollider>()->radius = 0.1f;
        log = probe->AddComponent<TriggerLog>();
    });
    Steps(1);
    EXPECT_EQ(log->enters, GetParam().touches ? 1 : 0);
}

// The notch probe is 0.5 from the nearest edges, yet its centre lies on the line x + y = 3 that
// closes the convex hull, so a test against the hull or the bounding box would wrongly report a
// touch. JustOutside leaves a gap of 0.15 against a radius of 0.1.
INSTANTIATE_TEST_SUITE_P(Probes, PolygonProbeTest,
                         ::testing::Values(ProbeCase{"InTheNotch", {1.5f, 1.5f}, false},
                                           ProbeCase{"UpperArm", {0.5f, 1.5f}, true},
                                           ProbeCase{"LowerArm", {1.5f, 0.5f}, true},
                                           ProbeCase{"Corner", {0.5f, 0.5f}, true},
                                           ProbeCase{"JustOutside", {2.15f, 0.5f}, false}),
                         CaseName<ProbeCase>);

// Pairs of shapes just touching and just apart, across the quick tests (upright boxes,
// circles) and the general one (a turned box).
struct ShapePairCase {
    const char* name;
    bool targetIsCircle;  // a unit box, or a circle of radius 0.5
    // In degrees, about the target's centre at the origin. At 45 the unit box becomes a diamond
    // whose tips reach 0.71 along the axes.
    float targetRotation;
    bool probeIsCircle;  // a circle of radius 0.2, or a 0.2 box
    Vector2 probeAt;
    bool touches;
};

class ShapePairTest : public ColliderTest, public ::testing::WithParamInterface<ShapePairCase> {};

TEST_P(ShapePairTest, TouchesExactlyWhereTheShapesMeet) {
    const ShapePairCase& c = GetParam();
    TriggerLog* log = nullptr;
    engine->Build([&] {
        GameObject* target = Make("Target");
        target->transform.SetRotation(c.targetRotation);
        // The target keeps its component's default shape. The distances in the cases are worked
        // out from those defaults, so changing one shifts the expected results.
        if (c.targetIsCircle)
            target->AddComponent<CircleCollider>();
        else
            target->AddComponent<BoxCollider>();
        GameObject* probe = Make("Probe");
        probe->transform.SetPosition(c.probeAt);
        probe->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        if (c.probeIsCircle)
            probe->AddComponent<CircleCollider>()->radius = 0.2f;
        else
            probe->AddComponent<BoxCollider>()->size = {0.2f, 0.2f};
        log = probe->AddComponent<TriggerLog>();
    });
    Steps(1);
    EXPECT_EQ(log->enters, c.touches ? 1 : 0);
}

// Side by side, boxes meet at 0.5 + 0.1 = 0.6 and circles at 0.5 + 0.2 = 0.7, with cases 0.01 to
// either side. In the cases with "Off" in the name the bounding boxes do overlap, so only the
// exact shape test can tell them apart: the box off the circle starts at 0.47 - 0.1 = 0.37 on both
// axes, inside the circle's bounds.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapePairTest,
    ::testing::Values(
        ShapePairCase{"CircleNearBoxCorner", false, 0, true, {0.6f, 0.6f}, true},    // 0.14 from the corner
        ShapePairCase{"CircleOffBoxCorner", false, 0, true, {0.65f, 0.65f}, false},  // 0.21 from it
        ShapePairCase{"CircleOffQuarterTurnedBox", false, 90, true, {0.65f, 0.65f}, false},
        ShapePairCase{"BoxesSideBySide", false, 0, false, {0.59f, 0}, true},
        ShapePairCase{"BoxesApart", false, 0, false, {0.61f, 0}, false},
        ShapePairCase{"BoxInsideDiamond", false, 45, false, {0.35f, 0.35f}, true},  // corner at x + y = 0.5
        ShapePairCase{
            "BoxOffDiamondEdge", false, 45, false, {0.5f, 0.5f}, false},  // corner at x + y = 0.8 > 0.71
        ShapePairCase{"CirclesTouching", true, 0, true, {0.69f, 0}, true},
        ShapePairCase{"CirclesApart", true, 0, true, {0.71f, 0}, false},
        ShapePairCase{"BoxOffCircle", true, 0, false, {0.47f, 0.47f}, false}),  // corner 0.52 from the centre
    CaseName<ShapePairCase>);

TEST_F(ColliderTest, PolygonWithoutAreaTouchesNothingAndSaysSo) {
    TriggerLog* log = nullptr;
    engine->Build([&] {
        GameObject* flat = Make("Flat");
        flat->AddComponent<PolygonCollider>()->points = {{0, 0}, {1, 0}, {2, 0}};
        GameObject* probe = Make("Probe");
        probe->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        // Spans [-2.5, 2.5] on both axes and so covers the whole flat outline; a begin would
        // arrive if that polygon took part at all.
        probe->AddComponent<BoxCollider>()->size = {5, 5};
        log = probe->AddComponent<TriggerLog>();
    });
    Steps(2);
    EXPECT_EQ(log->enters, 0);
    EXPECT_TRUE(Log::Contains("PolygonCollider on Flat has no area"));
}

TEST_F(ColliderTest, MirroredPolygonStillTouches) {
    TriggerLog* log = nullptr;
    engine->Build([&] {
        GameObject* wedge = Make("Wedge");
        // A negative scale on one axis also reverses the winding of the points, which the touch
        // test has to cope with. The probe at (-0.5, 0.5) lies inside the mirrored triangle but
        // 0.4 clear of the unmirrored one.
        wedge->transform.SetLocalScale({-1, 1, 1});  // now spans x in [-2, 0]
        wedge->AddComponent<PolygonCollider>()->points = {{0, 0}, {2, 0}, {0, 2}};
        GameObject* probe = Make("Probe");
        probe->transform.SetPosition({-0.5f, 0.5f});
        probe->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
        probe->AddComponent<CircleCollider>()->radius = 0.1f;
        log = probe->AddComponent<TriggerLog>();
    });
    Steps(1);
    EXPECT_EQ(log->enters, 1);
}

// Counts end calls, asking the world something from inside each.
class CountEnds : public Component {
public:
    // Points at a counter in the test body, which outlives the engine and so can still be written
    // during shutdown.
    int* ends = nullptr;

protected:
    void OnTriggerExit(Collider*) override {
        ++*ends;
        // The scene has a single contact, and it must have left the world's count before either
        // side hears of its end.
        EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 0u);
    }
};

// Ends still arrive while the engine shuts down, and may reach the world from there.
TEST_F(ColliderTest, EngineShutsDownWithBodiesAndContactsInPlace) {
    int ends = 0;
    engine->Build([&] {
        Thing a = MakeThing("A", {0, 0});
        a.object->AddComponent<CountEnds>()->ends = &ends;
        MakeThing("B", {0.5f, 0}, false).object->AddComponent<CountEnds>()->ends = &ends;
    });
    Steps(3);
    ASSERT_EQ(World().ContactCount(), 1u);
    // Destroys the world with the contact still open. World() goes through the engine and must not
    // be called after this; the two ends are one for each side.
    engine.reset();
    EXPECT_EQ(ends, 2);
}

// The busiest steady pattern: bodies flying through static colliders and each other,
// contacts beginning and ending every few steps.
class Shuttle : public Component {
public:
    Rigidbody* rb = nullptr;

protected:
    void FixedUpdate() override {
        const float x = rb->Position().x;
        // Turns back only a body that is heading outward. On position alone, one still past the
        // limit at the next step would be turned outward again.
        if ((x > 6 && rb->Velocity().x > 0) || (x < -6 && rb->Velocity().x < 0))
            rb->SetVelocity(-rb->Velocity());
    }
};

// Only counts. TriggerLog would not do for the allocation test, because its trace grows with every
// call and reaches the heap itself.
class Counter : public Component {
public:
    int calls = 0;

protected:
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

TEST_F(ColliderTest, SteadyStepsDoNotReachTheHeap) {
    Counter* counter = nullptr;
    engine->Build([&] {
        for (int i = 0; i < 60; ++i) {
            GameObject* o = Make("Flyer");
            o->transform.SetPosition(
                {-6.0f + 0.2f * static_cast<float>(i), 0.3f * static_cast<float>(i % 7)});
            auto* rb = o->AddComponent<Rigidbody>();
            rb->bodyType = i % 2 ? RigidbodyType::Kinematic : RigidbodyType::Dynamic;
            rb->gravityScale = 0;
            rb->SetVelocity({i % 3 ? 3.0f : -4.0f, 0});
            if (i % 2)
                o->AddComponent<CircleCollider>()->radius = 0.3f;
            else
                o->AddComponent<BoxCollider>()->size = {0.5f, 0.4f};
            o->AddComponent<Shuttle>()->rb = rb;
            // Ends up as the last flyer's: a circle of radius 0.3 at y = 0.3 * (59 % 7) = 0.9. It
            // reaches up to 1.2 and so keeps crossing the posts, which start at y = 1.
            counter = o->AddComponent<Counter>();
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* o = Make("Post");
            o->transform.SetPosition({-5.0f + 0.5f * static_cast<float>(i), 1});
            o->AddComponent<PolygonCollider>()->points = {
                {0, 0}, {0.4f, 0}, {0.4f, 0.4f}, {0.2f, 0.1f}, {0, 0.4f}};
        }
    });
    // At 0.02 s a step this is 12 s, in which a flyer at 3 units/s covers 36 units, about three
    // crossings of the range from -6 to 6.
    Steps(600);  // every list reaches its high-water mark
    const int callsBefore = counter->calls;
    const std::size_t before = AllocationCounter::Count();
    Steps(600);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(counter->calls, callsBefore);  // contacts kept coming
}
}  // namespace
