#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// The core's frame loop with systems of a test's own in place of the input, the
// physics world and the audio: each writes what the engine asks of it into a trace.
namespace {
// Points at the running test's trace and is null between tests. Note does not check it, so
// whatever writes notes has to be gone before TearDown.
std::vector<std::string>* gTrace = nullptr;

void Note(const std::string& what) { gTrace->push_back(what); }

class RecordingSystem : public FrameSystem {
public:
    explicit RecordingSystem(std::string n) : name(std::move(n)) {}
    // The name is still alive in the destructor's body, so the trace can show the order in which
    // the engine lets its systems go.
    ~RecordingSystem() override { Note(name + " gone"); }
    void ReadInput() override { Note(name + " reads input"); }
    // Rounding to whole milliseconds keeps float error out of the text: a step of 0.02 s reads 20,
    // and a frame of 1/60 s, 16.67 ms, reads 17.
    void FixedStep(float step) override {
        Note(name + " steps " + std::to_string(std::lround(step * 1000)) + " ms");
    }
    void LateUpdate(float unscaledDeltaTime) override {
        Note(name + " late update, unscaled " + std::to_string(std::lround(unscaledDeltaTime * 1000)) +
             " ms");
    }

    std::string name;
};

// Three systems so that the order of adding shows: the input, a world, a mixer.
class FakeInput : public RecordingSystem {
public:
    FakeInput() : RecordingSystem("input") {}
};
class FakeWorld : public RecordingSystem {
public:
    FakeWorld() : RecordingSystem("world") {}
};
class FakeMixer : public RecordingSystem {
public:
    FakeMixer() : RecordingSystem("mixer") {}
};

class FakeRenderer : public Renderer {
public:
    void Draw(Engine&) override { Note("draw"); }
};

// Records its own calls and, in the one Update after act is set, asks for a delayed call, a
// destroy and a scene load together. Since none of them happens inside that Update, the trace
// shows where in the frame each is carried out.
class Actor : public Component {
public:
    bool act = false;
    GameObject* victim = nullptr;

protected:
    void Start() override {
        Note("actor starts");
        StartRoutine(Ticks());
    }
    void FixedUpdate() override { Note("actor fixed update"); }
    void Update() override {
        Note("actor update");
        if (!act) return;
        // Even with a delay of 0 the call waits until Update is over and the routines have run.
        Invoke([] { Note("delayed call"); }, 0);
        Destroy(victim);
        SceneManager::LoadScene("SystemsTestNext");
        // Makes the requests happen once, however many frames follow.
        act = false;
    }
    void OnDestroy() override { Note("actor destroyed"); }

private:
    // Waits before its first note, so the frame that starts it shows no "routine"; the next one
    // does, after the updates. The loop has no end of its own.
    Routine Ticks() {
        for (;;) {
            co_await NextFrame();
            Note("routine");
        }
    }
};

class Victim : public Component {
protected:
    void OnDestroy() override { Note("victim destroyed"); }
};

class EngineSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTrace = &trace;
        Log::SetEcho(false);
        // The scene builds no objects; its note alone marks the moment of the load.
        Engine::RegisterScene({"SystemsTestNext", -1, [] { Note("next scene built"); }});
    }
    // The echo is a setting of the log and not of this fixture, so it is put back for later tests.
    void TearDown() override {
        gTrace = nullptr;
        Log::SetEcho(true);
    }
    std::vector<std::string> trace;
};

TEST_F(EngineSystemsTest, TheFrameDrivesTheSystemsItIsGivenAtTheirPointsInOrder) {
    // Held by pointer so that the test can destroy the engine at a chosen moment and read the
    // trace afterwards.
    auto engine = std::make_unique<Engine>();
    engine->AddSystem(std::make_unique<FakeInput>());
    engine->AddSystem(std::make_unique<FakeWorld>());
    engine->AddSystem(std::make_unique<FakeMixer>());
    FakeRenderer renderer;
    engine->SetRenderer(&renderer);
    Actor* actor = nullptr;
    engine->Build([&] {
        GameObject* a = engine->CreateObject("actor");
        // Without this the scene load in the second frame would take the actor along, and "actor
        // destroyed" would come long before the engine's end.
        engine->KeepOnLoad(a);
        actor = a->AddComponent<Actor>();
        actor->victim = engine->CreateObject("victim");
        actor->victim->AddComponent<Victim>();
    });

    // 1/60 s: no fixed step yet (0.02 s each).
    engine->RunFrame(1.0f / 60);
    // The first frame has "actor starts" right before "actor update", and neither a fixed step nor
    // a routine.
    const std::vector<std::string> first = {"input reads input",
                                            "world reads input",
                                            "mixer reads input",
                                            "actor starts",
                                            "actor update",
                                            "input late update, unscaled 17 ms",
                                            "world late update, unscaled 17 ms",
                                            "mixer late update, unscaled 17 ms",
                                            "draw"};
    EXPECT_EQ(trace, first);

    // 40 ms more make two fixed steps; this frame's update asks for a delayed call, a
    // destroy and a scene load, which come at their own points.
    trace.clear();
    actor->act = true;
    // With the 16.7 ms left from the first frame this makes 56.7 ms: two steps of 20 ms run and
    // 16.7 ms stay over.
    engine->RunFrame(0.04f);
    // In each fixed step the components come before the systems. The destroy is carried out after
    // the late updates, then the new scene is built, and both are done before the draw.
    const std::vector<std::string> second = {"input reads input",
                                             "world reads input",
                                             "mixer reads input",
                                             "actor fixed update",
                                             "input steps 20 ms",
                                             "world steps 20 ms",
                                             "mixer steps 20 ms",
                                             "actor fixed update",
                                             "input steps 20 ms",
                                             "world steps 20 ms",
                                             "mixer steps 20 ms",
                                             "actor update",
                                             "routine",
                                             "delayed call",
                                             "input late update, unscaled 40 ms",
                                             "world late update, unscaled 40 ms",
                                             "mixer late update, unscaled 40 ms",
                                             "victim destroyed",
                                             "next scene built",
                                             "draw"};
    EXPECT_EQ(trace, second);

    // The systems outlive every object, and go last added first.
    trace.clear();
    // The renderer is a local of this test that the engine merely points to, so it is detached
    // before the engine goes.
    engine->SetRenderer(nullptr);
    engine.reset();
    EXPECT_EQ(trace, (std::vector<std::string>{"actor destroyed", "mixer gone", "world gone", "input gone"}));
}

TEST_F(EngineSystemsTest, EachSystemIsFoundByItsTypeInTheCurrentEngineOnly) {
    auto engine = std::make_unique<Engine>();
    // The engine takes ownership and hands back a reference, which is good for comparing addresses
    // while that engine lives.
    FakeWorld& world = engine->AddSystem(std::make_unique<FakeWorld>());
    EXPECT_EQ(engine->FindSystem<FakeWorld>(), &world);
    EXPECT_EQ(engine->FindSystem<RecordingSystem>(), &world) << "found as what it derives from too";
    EXPECT_EQ(engine->FindSystem<FakeInput>(), nullptr);
    EXPECT_EQ(Engine::CurrentSystem<FakeWorld>(), &world);
    {
        // A second engine is current while it lives and has systems of its own.
        Engine inner;
        // The lookup does not fall back to the outer engine, although that one has a FakeWorld.
        EXPECT_EQ(Engine::CurrentSystem<FakeWorld>(), nullptr);
        FakeWorld& innerWorld = inner.AddSystem(std::make_unique<FakeWorld>());
        EXPECT_EQ(Engine::CurrentSystem<FakeWorld>(), &innerWorld);
    }
    // Once the inner engine is destroyed, the outer one is current again.
    EXPECT_EQ(Engine::CurrentSystem<FakeWorld>(), &world);
    engine.reset();
    // With no engine left the lookup gives null.
    EXPECT_EQ(Engine::CurrentSystem<FakeWorld>(), nullptr);
}
}  // namespace
