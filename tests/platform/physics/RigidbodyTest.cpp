/*
 * Pins the motion of a 2D rigid body to numbers worked out by hand for a fixed step of 0.02 s.
 * Tests with a body create it inside engine->Build, set its public fields, advance time with Steps
 * or RunFrame, and read velocity and position back from the body and in places from its transform.
 * They also pin when a change must be felt: at once for velocity and impulses, at the next step
 * for forces. The parameterised suites keep inputs and expected values side by side in their case
 * tables.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace {
// Failure messages name the case.
template <class Case>
requires requires(const Case& c) { c.name; }
// Argument-dependent lookup finds this for the case structs because they share its namespace. The
// constraint keeps it from matching types without a name, which GoogleTest then prints in its own
// way.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// Must equal the time that one of Steps advances, since expected values below are derived from it:
// 50 steps make one second.
constexpr float kStep = 0.02f;

class RigidbodyTest : public PhysicsFixture {
protected:
    // The position is set before the Rigidbody is added, so the component starts on an object that
    // is already in place. The pointer is filled in from inside Build and returned so that the
    // test can go on changing the body.
    Rigidbody* MakeBody(RigidbodyType type = RigidbodyType::Dynamic, Vector2 position = {},
                        GameObject* parent = nullptr) {
        Rigidbody* rb = nullptr;
        engine->Build([&] {
            GameObject* o = Make("Body", parent);
            o->transform.SetPosition(position);
            rb = o->AddComponent<Rigidbody>();
            rb->bodyType = type;
        });
        return rb;
    }
};

struct GravityCase {
    const char* name;
    RigidbodyType type;
    float gravityScale;
    Vector2 worldGravity;
    float expectVelocityY;  // after one second
};

class GravityTest : public RigidbodyTest, public ::testing::WithParamInterface<GravityCase> {};

// Fifty steps of semi-implicit Euler: v = g t, y = g h^2 n (n + 1) / 2.
TEST_P(GravityTest, FallsByWorldGravityTimesScale) {
    const GravityCase& c = GetParam();
    World().SetGravity(c.worldGravity);
    Rigidbody* rb = MakeBody(c.type);
    rb->gravityScale = c.gravityScale;
    Steps(50);
    EXPECT_NEAR(rb->Velocity().y, c.expectVelocityY, 1e-3f);
    // With g = -9.81 this is -9.81 * 0.02 * 51 / 2 = -5.003. The exact parabola would give -4.905,
    // far outside the tolerance, so the check also pins the integration order.
    EXPECT_NEAR(rb->Position().y, c.expectVelocityY * kStep * 51 / 2, 1e-3f);
    EXPECT_FLOAT_EQ(rb->transform().Position().y, rb->Position().y);  // written back
    EXPECT_EQ(rb->Velocity().x, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GravityTest,
    ::testing::Values(GravityCase{"Default", RigidbodyType::Dynamic, 1, {0, -9.81f}, -9.81f},
                      GravityCase{"Doubled", RigidbodyType::Dynamic, 2, {0, -9.81f}, -19.62f},
                      GravityCase{"Off", RigidbodyType::Dynamic, 0, {0, -9.81f}, 0},
                      GravityCase{"Rising", RigidbodyType::Dynamic, -0.5f, {0, -9.81f}, 4.905f},
                      GravityCase{"WorldSet", RigidbodyType::Dynamic, 1, {0, -20}, -20},
                      GravityCase{"KinematicIgnores", RigidbodyType::Kinematic, 1, {0, -9.81f}, 0},
                      GravityCase{"StaticIgnores", RigidbodyType::Static, 1, {0, -9.81f}, 0}),
    CaseName<GravityCase>);

TEST_F(RigidbodyTest, WorldGravityDefaultsToEarth) { EXPECT_EQ(World().Gravity(), (Vector2{0, -9.81f})); }

struct ForceCase {
    const char* name;
    RigidbodyType type;
    ForceMode mode;
    float mass;
    float expectAtOnce;     // velocity x right after AddForce(10, 0)
    float expectAfterStep;  // and after each of the next two steps
};

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// A force of 10 on mass 2 adds 10 / 2 * 0.02 = 0.1, and only once the step runs. An impulse of 10
// adds 10 / 2 = 5, or 10 / 8 = 1.25, before any step. Kinematic bodies ignore both. The step ahead
// of the push means the body has already been simulated; the next test covers a push before that.
TEST_P(ForceTest, ForceSpreadsOverOneStepImpulseActsAtOnce) {
    const ForceCase& c = GetParam();
    Rigidbody* rb = MakeBody(c.type);
    rb->gravityScale = 0;
    rb->mass = c.mass;
    Steps(1);
    rb->AddForce({10, 0}, c.mode);
    EXPECT_FLOAT_EQ(rb->Velocity().x, c.expectAtOnce);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->Velocity().x, c.expectAfterStep);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->Velocity().x, c.expectAfterStep);  // a force lasts one step
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForceTest,
    ::testing::Values(ForceCase{"Force", RigidbodyType::Dynamic, ForceMode::Force, 2, 0, 10.0f / 2 * kStep},
                      ForceCase{"Impulse", RigidbodyType::Dynamic, ForceMode::Impulse, 2, 5, 5},
                      ForceCase{"HeavyImpulse", RigidbodyType::Dynamic, ForceMode::Impulse, 8, 1.25f, 1.25f},
                      ForceCase{"KinematicForce", RigidbodyType::Kinematic, ForceMode::Force, 2, 0, 0},
                      ForceCase{"KinematicImpulse", RigidbodyType::Kinematic, ForceMode::Impulse, 2, 0, 0}),
    CaseName<ForceCase>);

TEST_F(RigidbodyTest, ForceWaitsForTheNextStepAndImpulseWorksBeforeTheBodyExists) {
    Rigidbody* early = nullptr;
    engine->Build([&] {
        early = Make("Early")->AddComponent<Rigidbody>();
        early->gravityScale = 0;
        early->mass = 2;
        // An impulse given while the scene is still being built must not be lost: 4 / 2 = 2 is
        // readable straight after Build.
        early->AddForce({0, 4}, ForceMode::Impulse);  // a scene builder's kick
    });
    EXPECT_FLOAT_EQ(early->Velocity().y, 2);
    early->AddForce({10, 0});
    // One frame of 1/60 s is 0.0167 s, short of the 0.02 s step, so the force has to stay pending.
    // The second frame brings the total to 0.0333 s, enough for one step, which adds 10 / 2 * 0.02
    // = 0.1.
    engine->RunFrame(1.0f / 60);  // no physics step in this frame
    EXPECT_EQ(early->Velocity().x, 0);
    engine->RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(early->Velocity().x, 10.0f / 2 * kStep);
}

TEST_F(RigidbodyTest, KinematicMovesByItsVelocity) {
    Rigidbody* rb = MakeBody(RigidbodyType::Kinematic, {1, 1});
    rb->SetVelocity({1, -2});
    rb->SetAngularVelocity(90);
    // Ten steps are 0.2 s: x becomes 1 + 0.2, y becomes 1 - 0.4, and the turn is 90 * 0.2 = 18.
    Steps(10);
    EXPECT_NEAR(rb->Position().x, 1.2f, 1e-5f);
    EXPECT_NEAR(rb->Position().y, 0.6f, 1e-5f);
    EXPECT_NEAR(rb->transform().Position().x, 1.2f, 1e-5f);
    EXPECT_NEAR(rb->transform().Rotation(), 18, 1e-3f);
    EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3f);
}

struct ConstraintCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector2 expectVelocity;  // read back after SetVelocity(3, 4), with gravity on
    // Whether each axis may leave its start and keep a speed. The test compares exactly, so a
    // frozen axis may not drift even slightly.
    bool xMoves, yMoves, turns;
};

class ConstraintTest : public RigidbodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesHoldAgainstVelocityGravityAndForce) {
    const ConstraintCase& c = GetParam();
    Rigidbody* rb = MakeBody(RigidbodyType::Dynamic, {1, 1});
    rb->constraints = c.constraints;
    rb->SetVelocity({3, 4});
    rb->SetAngularVelocity(45);
    // Read before any step: the frozen part must already be gone, which is why the constraints are
    // assigned ahead of the velocity.
    EXPECT_EQ(rb->Velocity(), c.expectVelocity);
    rb->AddForce({50, 50});
    Steps(10);
    // At a gravity scale of 1, 0.2 s takes 1.96 off the upward speed of 4, so a free y axis ends
    // away from both its start and a standstill.
    EXPECT_EQ(rb->Position().x != 1, c.xMoves);
    EXPECT_EQ(rb->Position().y != 1, c.yMoves);
    EXPECT_EQ(rb->transform().Rotation() != 0, c.turns);
    EXPECT_EQ(rb->Velocity().x != 0, c.xMoves);
    EXPECT_EQ(rb->Velocity().y != 0, c.yMoves);
    EXPECT_EQ(rb->AngularVelocity() != 0, c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstraintTest,
    ::testing::Values(
        ConstraintCase{"None", RigidbodyConstraints::None, {3, 4}, true, true, true},
        ConstraintCase{"FreezeX", RigidbodyConstraints::FreezePositionX, {0, 4}, false, true, true},
        ConstraintCase{"FreezeY", RigidbodyConstraints::FreezePositionY, {3, 0}, true, false, true},
        ConstraintCase{"FreezeRotation", RigidbodyConstraints::FreezeRotation, {3, 4}, true, true, false},
        ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, {0, 0}, false, false, false}),
    CaseName<ConstraintCase>);

TEST_F(RigidbodyTest, TeleportedTransformCarriesTheBody) {
    Rigidbody* rb = MakeBody(RigidbodyType::Dynamic);
    rb->gravityScale = 0;
    rb->SetVelocity({1, 0});
    Steps(5);
    // The body had reached x = 0.1. Writing the transform overrides that, and the next step
    // carries on from the new place at the old speed: 10 + 1 * 0.02 = 10.02.
    rb->transform().SetPosition({10, 10, 3});
    EXPECT_EQ(rb->Position(), (Vector2{10, 10}));  // reads the move before the step
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 10.02f, 1e-5f);
    EXPECT_EQ(rb->Position().y, 10);
    EXPECT_EQ(rb->transform().Position().z, 3);  // depth is the transform's own
    EXPECT_EQ(rb->Velocity(), (Vector2{1, 0}));
}

TEST_F(RigidbodyTest, MovingParentCarriesTheBody) {
    GameObject* carrier = nullptr;
    engine->Build([&] { carrier = Make("Carrier"); });
    Rigidbody* rb = MakeBody(RigidbodyType::Kinematic, {1, 0}, carrier);
    // These steps run the body at (1, 0) first, so the later move is one it has to notice through
    // its parent. Its offset then gives (5, 2) + (1, 0) = (6, 2).
    Steps(2);
    carrier->transform.SetPosition({5, 2});
    Steps(1);
    EXPECT_EQ(rb->Position(), (Vector2{6, 2}));
}

TEST_F(RigidbodyTest, MovePositionArrivesInOneStepAndKeepsVelocity) {
    Rigidbody* rb = MakeBody(RigidbodyType::Dynamic);
    Steps(1);
    // One step of falling makes y here -9.81 * 0.02 = -0.196. The comparison after the move is
    // exact, so the moving step may add neither the speed needed to cover the distance nor its
    // share of gravity.
    const Vector2 before = rb->Velocity();
    rb->MovePosition({1, 2});
    Steps(1);
    EXPECT_EQ(rb->Position(), (Vector2{1, 2}));
    EXPECT_EQ(rb->Velocity(), before);
    Steps(1);
    EXPECT_LT(rb->Position().y, 2);  // falling again
}

TEST_F(RigidbodyTest, InactiveBodyPausesAndResumesFromItsTransform) {
    Rigidbody* rb = MakeBody(RigidbodyType::Kinematic);
    rb->SetVelocity({1, 0});
    Steps(5);
    rb->gameObject->SetActive(false);
    // These five steps must add nothing: x stays at the 5 * 0.02 = 0.1 reached before the pause.
    Steps(5);
    EXPECT_NEAR(rb->transform().Position().x, 0.1f, 1e-5f);
    rb->transform().SetPosition({-3, 0});  // as an object pool places a reused object
    rb->gameObject->SetActive(true);
    // The speed of 1 survives the pause, so one step from the new place gives -3 + 0.02 = -2.98.
    // The count then shows that resuming left no second body behind.
    Steps(1);
    EXPECT_NEAR(rb->Position().x, -2.98f, 1e-5f);
    EXPECT_EQ(World().BodyCount(), 1u);
}

TEST_F(RigidbodyTest, ChangingBodyTypeAtRunTime) {
    Rigidbody* rb = MakeBody(RigidbodyType::Static);
    rb->SetVelocity({1, 0});
    EXPECT_EQ(rb->Velocity(), (Vector2{}));  // a static body does not move
    rb->bodyType = RigidbodyType::Kinematic;
    rb->SetVelocity({1, 0});
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-6f);
    // The switch keeps the speed of 1, and the new mass counts without a step in between: 1 + 4 /
    // 4 = 2.
    rb->bodyType = RigidbodyType::Dynamic;
    rb->gravityScale = 0;
    rb->mass = 4;
    rb->AddForce({4, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rb->Velocity().x, 2);
}
}  // namespace
