// The world integrates its bodies itself; this holds it to a plain Box2D world with the
// same bodies, float for float, over a long run with every kind of push it takes.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsFixture.h"

namespace {
// Must equal the fixed step that Steps runs, or the two worlds drift apart from the first step on.
constexpr float kStep = 0.02f;

// One row describes a body for both worlds. Angles are in degrees, as Rigidbody takes them, and
// are converted for Box2D.
struct BodySetup {
    RigidbodyType type;
    Vector2 position;
    float rotation;  // degrees
    Vector2 velocity;
    float angularVelocity;  // degrees per second
    float gravityScale;
    float mass;
    Vector2 forceEachStep;  // force mode, added before every step
    Vector2 impulse;        // once, before step 37
};

// Falling past the speed cap, pushed, kicked, spun past the turn cap, rising, heavy.
const BodySetup kBodies[] = {
    {RigidbodyType::Dynamic, {0, 0}, 0, {0, 0}, 0, 1, 1, {0, 0}, {0, 0}},
    {RigidbodyType::Dynamic, {3.25f, -1.5f}, 10, {2.5f, 7}, 33, 25, 1, {0, 0}, {0, 0}},
    {RigidbodyType::Dynamic, {-4, 2}, -45, {-1, 0.1f}, -720, 1.3f, 2.5f, {3.7f, 11.1f}, {-4.2f, 9.5f}},
    {RigidbodyType::Dynamic, {1, 1}, 0, {0, 0}, 9000, -0.37f, 0.8f, {-0.3f, 0.45f}, {0.7f, 0}},
    {RigidbodyType::Kinematic, {-7.5f, 3}, 5, {130, -40}, -6000, 1, 1, {0, 0}, {0, 0}},
    {RigidbodyType::Kinematic, {2, -2}, 0, {-4, 0.333f}, 123.4f, 1, 1, {0, 0}, {0, 0}},
    {RigidbodyType::Static, {6, 6}, 30, {0, 0}, 0, 1, 1, {0, 0}, {0, 0}},
    {RigidbodyType::Dynamic, {0.1f, 8}, 0, {0, -3}, 0, 2, 57, {0, 400}, {0, 120}},
};

class RigidbodyIntegrationTest : public PhysicsFixture {};

TEST_F(RigidbodyIntegrationTest, BodiesMoveExactlyAsInABox2DWorld) {
    // Gravity has a sideways part too, so that its scaling shows on both axes. Both worlds need
    // the same values.
    World().SetGravity({0.4f, -9.81f});
    b2World box2d(b2Vec2(0.4f, -9.81f));
    // A sleeping body is no longer integrated, which would freeze slow bodies on the Box2D side
    // only.
    box2d.SetAllowSleeping(false);
    box2d.SetContinuousPhysics(false);

    std::vector<Rigidbody*> ours;
    std::vector<b2Body*> theirs;
    engine->Build([&] {
        for (const BodySetup& s : kBodies) {
            GameObject* o = Make("Body");
            o->transform.SetPosition(s.position);
            o->transform.SetRotation(s.rotation);
            auto* rb = o->AddComponent<Rigidbody>();
            rb->bodyType = s.type;
            rb->gravityScale = s.gravityScale;
            rb->mass = s.mass;
            rb->SetVelocity(s.velocity);
            rb->SetAngularVelocity(s.angularVelocity);
            ours.push_back(rb);
        }
    });
    // Walks the table in the same order as the loop above, so that one index finds the row, our
    // body and its Box2D twin.
    for (const BodySetup& s : kBodies) {
        b2BodyDef def;
        def.type = s.type == RigidbodyType::Dynamic     ? b2_dynamicBody
                   : s.type == RigidbodyType::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
        def.position.Set(s.position.x, s.position.y);
        def.angle = s.rotation * Mathf::Deg2Rad;
        if (s.type != RigidbodyType::Static) {
            def.linearVelocity.Set(s.velocity.x, s.velocity.y);
            def.angularVelocity = s.angularVelocity * Mathf::Deg2Rad;
        }
        def.gravityScale = s.gravityScale;
        def.allowSleep = false;
        b2Body* body = box2d.CreateBody(&def);
        // These bodies have no fixtures to take a mass from, so it is set directly. With the
        // centre of mass at the body's origin, spinning does not shift the position. Box2D ignores
        // this call for bodies that are not dynamic.
        b2MassData mass{s.mass, b2Vec2(0, 0), 0};
        body->SetMassData(&mass);
        theirs.push_back(body);
    }

    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const BodySetup& s = kBodies[i];
            if (s.type != RigidbodyType::Dynamic) continue;
            // Box2D clears forces after a step, so a lasting push has to be added again before the
            // next one. Both worlds must receive it before either result is compared.
            ours[i]->AddForce(s.forceEachStep);
            theirs[i]->ApplyForceToCenter(b2Vec2(s.forceEachStep.x, s.forceEachStep.y), true);
            if (step == 37) {
                ours[i]->AddForce(s.impulse, ForceMode::Impulse);
                theirs[i]->ApplyLinearImpulseToCenter(b2Vec2(s.impulse.x, s.impulse.y), true);
            }
        }
        Steps(1);
        // The iteration counts do not matter here: without fixtures or joints there is nothing for
        // the solver to iterate over.
        box2d.Step(kStep, 1, 1);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "body " << i << ", step " << step);
            const b2Body& b = *theirs[i];
            // Equality without tolerance is intended: the same arithmetic in another order may
            // round differently and fails here. ASSERT stops at the first difference, since later
            // steps would only carry it on.
            ASSERT_EQ(ours[i]->Position().x, b.GetPosition().x);
            ASSERT_EQ(ours[i]->Position().y, b.GetPosition().y);
            ASSERT_EQ(ours[i]->Rotation(), b.GetAngle() * Mathf::Rad2Deg);
            ASSERT_EQ(ours[i]->Velocity().x, b.GetLinearVelocity().x);
            ASSERT_EQ(ours[i]->Velocity().y, b.GetLinearVelocity().y);
            ASSERT_EQ(ours[i]->AngularVelocity(), b.GetAngularVelocity() * Mathf::Rad2Deg);
        }
    }
    // The caps were reached: 2 units and a quarter turn a step at most.
    EXPECT_FLOAT_EQ(ours[1]->Velocity().Magnitude(), 2 / kStep);
    // Starts at (130, -40), a speed of about 136, and is scaled down to 2 / 0.02 = 100 with its
    // direction kept, near (95.6, -29.4). Being kinematic, it then stays there.
    EXPECT_FLOAT_EQ(ours[4]->Velocity().Magnitude(), 2 / kStep);
    // The spin is negative, hence fabs: -6000 degrees per second is cut to -90 / 0.02 = -4500.
    EXPECT_FLOAT_EQ(std::fabs(ours[4]->AngularVelocity()), 90 / kStep);
}
}  // namespace
