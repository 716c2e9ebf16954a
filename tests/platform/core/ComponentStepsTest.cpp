/*
 * Checks which components the engine calls each frame and when it starts them. Compile-time
 * assertions pin down the steps found for each class; the tests then run real frames and compare
 * the order of calls. Components made with Add write their label into the shared gTrace from Start
 * and Update, and a hook in Ticker lets one component switch, make or destroy others in the middle
 * of a frame. Tests clear the trace after the preparing frames, so the expected lists hold just
 * the frames under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/CorkScrew.h"
#include "hazards/FloatingMines.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "support/EngineFixture.h"

namespace {
// Global so that components can reach it without the fixture; it outlives a test, which is why
// SetUp clears it.
std::vector<std::string> gTrace;

// A part with nothing to do each frame, like a collider; it still wakes and starts.
class Still : public Component {
public:
    std::string label = "still";

protected:
    void Start() override { gTrace.push_back(label + ".Start"); }
};

// Writes its trace entry before running the hook, so whatever the hook sets off is listed after
// this component's own Update.
class Ticker : public Component {
public:
    std::string label = "t";
    int order = 0;
    std::function<void()> onUpdate;
    // Lower numbers run earlier: -1 goes before the default 0, and 1 after it.
    int ExecutionOrder() const override { return order; }

protected:
    void Start() override { gTrace.push_back(label + ".Start"); }
    void Update() override {
        Component::Update();
        gTrace.push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }
};

// Its Update comes from its base class.
class InheritsItsUpdate : public Ticker {};

class Physical : public Component {
public:
    int fixedSteps = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
};

// The bodies are empty because overriding a step is what counts, not what it does; the overrides
// are found although they are protected.
class Both final : public Component {
protected:
    void Update() override {}
    void FixedUpdate() override {}
};

using namespace ComponentSteps;
// Only a class that has a step is called for it: every class that overrides one, directly
// or through a base, must be found, or it would silently stop moving.
static_assert(Of<Still>() == None);
// Checked while compiling, so a class whose steps are missed breaks the build and not a running
// game. Start is no step: Still overrides it and counts as None.
static_assert(Of<Ticker>() == Update);
static_assert(Of<InheritsItsUpdate>() == Update);
static_assert(Of<Physical>() == FixedUpdate);
static_assert(Of<Both>() == (Update | FixedUpdate));
static_assert(Of<Rigidbody>() == None);
static_assert(Of<BoxCollider>() == None);
static_assert(Of<SpriteRenderer>() == None);
static_assert(Of<Camera>() == None);
static_assert(Of<Text>() == None);
static_assert(Of<Animator>() == Update);
static_assert(Of<FloatingMines>() == Update);
static_assert(Of<Player>() == Update, "the player's Update is its character's");
static_assert(Of<PlayerController>() == (Update | FixedUpdate));
static_assert(Of<CorkScrew>() == (Update | FixedUpdate));

class ComponentStepsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gTrace.clear();
    }
    // Makes an object named after the label and puts a T on it. The order is set just for types
    // that have such a member, so Still compiles too and its order argument is ignored. Label and
    // order are assigned after AddComponent returns, hence the traces rely on the engine using
    // them later.
    template <class T>
    T* Add(const char* label, int order = 0) {
        T* t = Make(label)->AddComponent<T>();
        t->label = label;
        if constexpr (requires { t->order; }) t->order = order;
        return t;
    }
};

TEST_F(ComponentStepsTest, APartWithoutStepsStartsInItsPlaceAmongTheOthers) {
    engine->Build([&] {
        Add<Ticker>("a");
        Add<Still>("b");
        Add<InheritsItsUpdate>("c");
    });
    // The first frame starts all three before any update; the second adds updates alone.
    Frames(2);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "c.Update",
                                                "a.Update", "c.Update"}));
}

TEST_F(ComponentStepsTest, PartsSwitchedOnDuringAFrameStartAndRunWhenTheirTurnComes) {
    Ticker *a = nullptr, *late = nullptr, *early = nullptr;
    Still* still = nullptr;
    engine->Build([&] {
        early = Add<Ticker>("early", -1);
        a = Add<Ticker>("a");
        still = Add<Still>("still");
        late = Add<Ticker>("late", 1);
        // Switched off before the first frame, these three have not started when a's hook switches
        // them on. The list names its type because the pointers are of different classes.
        for (Component* c : std::initializer_list<Component*>{early, still, late})
            c->gameObject->SetActive(false);
    });
    Frames(1);
    a->onUpdate = [&] {
        for (Component* c : std::initializer_list<Component*>{early, still, late})
            c->gameObject->SetActive(true);
    };
    gTrace.clear();
    Frames(1);
    // The second frame runs without the hook, so it shows the settled order: early, a, late.
    a->onUpdate = nullptr;
    Frames(1);
    // The early one's turn has passed in the frame it was switched on; the part without
    // steps and the late one come after the caller, each started just before its turn.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Update", "still.Start", "late.Start", "late.Update",
                                                "early.Start", "early.Update", "a.Update", "late.Update"}));

    // Order 0 runs before order 1, so late is disabled in the same frame before it is reached.
    a->onUpdate = [&] { late->SetEnabled(false); };
    gTrace.clear();
    Frames(1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"early.Update", "a.Update"}))
        << "switched off before its turn";

    // Enabling it again brings no second Start, as the trace below shows.
    late->SetEnabled(true);
    a->onUpdate = [&] {
        engine->Destroy(late->gameObject);
        a->onUpdate = nullptr;
    };
    gTrace.clear();
    Frames(2);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"early.Update", "a.Update", "late.Update", "early.Update",
                                                "a.Update"}))
        << "a destroyed part finishes its frame and is gone from the next";
}

TEST_F(ComponentStepsTest, APartMadeDuringAFrameStartsBeforeItsFirstUpdateInTheNext) {
    Ticker *a = nullptr, *fresh = nullptr;
    engine->Build([&] { a = Add<Ticker>("a"); });
    Frames(1);
    a->onUpdate = [&] {
        // The guard keeps the second frame from making another one. Its order of 1 places its
        // Update after a's, yet its Start comes before a's Update in that frame.
        if (!fresh) fresh = Add<Ticker>("fresh", 1);
    };
    gTrace.clear();
    Frames(2);
    // Made during a's Update, it joins the frame loop at the start of the next frame.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Update", "fresh.Start", "a.Update", "fresh.Update"}));
}

TEST_F(ComponentStepsTest, OnlyPartsWithAPhysicsStepGetIt) {
    Physical* body = nullptr;
    engine->Build([&] {
        Add<Ticker>("a");
        body = Make("body")->AddComponent<Physical>();
    });
    gTrace.clear();
    Seconds(1);
    // 1 s / 0.02 s = 50 steps. The second spent disabled is not made up later, so the last count
    // is 50 + 50 = 100.
    EXPECT_EQ(body->fixedSteps, 50) << "one fixed step every 0.02 s";
    body->SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(body->fixedSteps, 50);
    body->SetEnabled(true);
    Seconds(1);
    EXPECT_EQ(body->fixedSteps, 100);
}
}  // namespace
