/*
 * Checks that typed handles follow the class tree. The static_asserts settle at compile time which
 * conversions exist, and the tests then check that converted and cast handles find the right
 * target and read null once it is destroyed.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/Object.h"
#include "support/EngineFixture.h"

namespace {
// Plane and Balloon are siblings under Vehicle, which gives the tests an up, a down and a sideways
// conversion.
class Vehicle : public Component {};
class Plane : public Vehicle {};
class Balloon : public Vehicle {};

using ObjectTest = EngineFixture;

// A handle converts by itself only up the class tree; the way down must be asked for.
static_assert(std::is_convertible_v<Ref<Plane>, Ref<Vehicle>>);
static_assert(std::is_convertible_v<Ref<Plane>, Ref<Component>>);
static_assert(!std::is_convertible_v<Ref<Vehicle>, Ref<Plane>>);
// Constructibility is stricter than the convertibility above: not even an explicit Ref<Plane>(...)
// may compile from a sibling or a base handle, which leaves RefCast for the way down.
static_assert(!std::is_constructible_v<Ref<Plane>, Ref<Balloon>>);
static_assert(!std::is_constructible_v<Ref<Plane>, Ref<Vehicle>>);

TEST_F(ObjectTest, AHandleUpTheClassTreeSharesTheTargetsLife) {
    GameObject* o = Make("Plane");
    Plane* plane = o->AddComponent<Plane>();
    Ref<Plane> exact(plane);
    Ref<Vehicle> up = exact;
    Ref<Component> top = up;
    EXPECT_EQ(up.Get(), plane);
    EXPECT_EQ(top.Get(), plane);
    // Destruction completes at the end of a frame, so one frame must run before the handles are
    // read.
    engine->Destroy(o);
    Frames(1);
    EXPECT_FALSE(exact);
    EXPECT_FALSE(up) << "a converted handle still reads null once its target is gone";
    EXPECT_FALSE(top);
}

TEST_F(ObjectTest, RefCastDownYieldsTheTargetOnlyWhenItIsOfThatClass) {
    Plane* plane = Make("Plane")->AddComponent<Plane>();
    GameObject* balloonObject = Make("Balloon");
    Balloon* balloon = balloonObject->AddComponent<Balloon>();
    const Ref<Vehicle> a(plane), b(balloon), none;
    const struct {
        const char* name;
        Ref<Vehicle> from;
        Plane* plane;
        Balloon* balloon;
    } cases[] = {
        {"a plane", a, plane, nullptr},
        {"a balloon", b, nullptr, balloon},
        {"an empty handle", none, nullptr, nullptr},
    };
    // Each handle is cast to both classes, so a wrong cast must give null as surely as a right one
    // gives the target.
    for (const auto& c : cases) {
        EXPECT_EQ(RefCast<Plane>(c.from).Get(), c.plane) << c.name;
        EXPECT_EQ(RefCast<Balloon>(c.from).Get(), c.balloon) << c.name;
    }
    // The cast handle follows its target's life like any other.
    Ref<Balloon> down = RefCast<Balloon>(b);
    engine->Destroy(balloonObject);
    Frames(1);
    EXPECT_FALSE(down);
    EXPECT_FALSE(RefCast<Balloon>(b)) << "a gone target casts to null";
}
}  // namespace
