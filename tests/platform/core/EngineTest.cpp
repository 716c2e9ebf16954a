/*
 * Checks the life cycle of objects and components on a live engine: step order, activation,
 * destruction, lookup, transforms, templates, single instances and scene loads. Recorder
 * components append their label and step name to the shared gTrace, which tests compare with an
 * expected list after advancing frames by hand. Objects are mostly made inside engine->Build,
 * which wakes them only after its callback has filled in their fields. EngineSceneTest extends
 * EngineTest with two small registered scenes for the load tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
// Outlives a single test, so SetUp empties it; tests also clear it midway to look at later steps
// alone.
std::vector<std::string> gTrace;

// Writes every step it receives into gTrace, prefixed with its label.
class Recorder : public Component {
public:
    std::string label = "r";
    int order = 0;
    // Reads the field on each call, so a test can set the order after the component has been
    // added.
    int ExecutionOrder() const override { return order; }

protected:
    void Awake() override { gTrace.push_back(label + ".Awake"); }
    void OnEnable() override { gTrace.push_back(label + ".OnEnable"); }
    void Start() override { gTrace.push_back(label + ".Start"); }
    void Update() override { gTrace.push_back(label + ".Update"); }
    void FixedUpdate() override { gTrace.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { gTrace.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gTrace.push_back(label + ".OnDestroy"); }
};

class EngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gTrace.clear();
    }
    // The trace without physics steps, whose timing depends on the fixed-step accumulator.
    static std::vector<std::string> FrameSteps() {
        std::vector<std::string> out;
        for (auto& s : gTrace)
            if (!s.ends_with(".FixedUpdate")) out.push_back(s);
        return out;
    }
    Recorder* AddRecorder(GameObject* o, const char* label, int order = 0) {
        // Inside Build, Awake has not run yet when AddComponent returns: the trace later reads
        // "a.Awake", not "r.Awake". Label and order are therefore in place before the first step.
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        r->order = order;
        return r;
    }
};

TEST_F(EngineTest, StepsRunInTheFrameOrder) {
    engine->Build([&] { AddRecorder(Make("a"), "a"); });
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gTrace.clear();
    // Two frames of 1/60 s make one fixed step of 0.02 s, in the second frame.
    Frames(2);
    // Frame 1 gathers 0.0167 s, too little for a fixed step. Frame 2 reaches 0.0333 s, runs one
    // FixedUpdate ahead of its Update and leaves 0.0133 s over.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.Start", "a.Update", "a.FixedUpdate", "a.Update"}));
}

// The orders are created as 5, -10, 0, 0 and must run as -10, 0, 0, 5; the two zeros show that
// ties keep creation order.
TEST_F(EngineTest, ExecutionOrderLowerFirstThenCreationOrder) {
    engine->Build([&] {
        AddRecorder(Make("late"), "late", 5);
        AddRecorder(Make("first"), "first", -10);
        AddRecorder(Make("zeroA"), "zeroA");
        AddRecorder(Make("zeroB"), "zeroB");
    });
    gTrace.clear();
    Frames(1);
    std::vector<std::string> updates;
    // The dot matters: "a.FixedUpdate" ends with "Update" but not with ".Update", so physics steps
    // are left out.
    for (auto& s : gTrace)
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates,
              (std::vector<std::string>{"first.Update", "zeroA.Update", "zeroB.Update", "late.Update"}));
}

TEST_F(EngineTest, CreationAndFirstFrameStepsRunOnFirstActivationOnly) {
    GameObject* o = nullptr;
    engine->Build([&] {
        o = Make("sleeper");
        AddRecorder(o, "s");
        // Switched off before Build wakes anything, so the object has not been active yet and even
        // Awake must wait.
        o->SetActive(false);
    });
    Frames(3);
    EXPECT_TRUE(gTrace.empty()) << "an inactive object waits for its first activation";

    o->SetActive(true);
    Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    // The first activation gives Awake and OnEnable, and the next frame Start and Update. The
    // off-on pair adds only OnDisable and OnEnable, and the last frame runs Update without a
    // second Start.
    EXPECT_EQ(FrameSteps(), (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update",
                                                      "s.OnDisable", "s.OnEnable", "s.Update"}));
}

TEST_F(EngineTest, ChildrenFollowTheirParentsActivity) {
    GameObject *parent = nullptr, *child = nullptr;
    engine->Build([&] {
        parent = Make("parent");
        child = Make("child", parent);
        AddRecorder(child, "c");
    });
    EXPECT_TRUE(child->ActiveInHierarchy());
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Drops what the deactivation itself traced, so an empty trace after the next frame means the
    // child ran no step under its inactive parent.
    gTrace.clear();
    Frames(1);
    EXPECT_TRUE(gTrace.empty());
    parent->SetActive(true);
    // The trace was empty until the parent came back and no frame has run since, so OnEnable must
    // have happened inside SetActive.
    EXPECT_EQ(gTrace.front(), "c.OnEnable");
}

TEST_F(EngineTest, DisabledComponentSkipsItsStepsButStaysAwake) {
    Recorder* r = nullptr;
    engine->Build([&] { r = AddRecorder(Make("a"), "a"); });
    // Disabled before its first frame, so Start is still owed: enabling it later gives OnEnable,
    // Start and Update, but no second Awake.
    r->SetEnabled(false);
    gTrace.clear();
    Frames(2);
    EXPECT_TRUE(gTrace.empty());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(FrameSteps(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(EngineTest, HandlesReadNullAfterDestructionAtTheEndOfTheFrame) {
    GameObject *parent = nullptr, *child = nullptr;
    Recorder* r = nullptr;
    engine->Build([&] {
        parent = Make("parent");
        child = Make("child", parent);
        r = AddRecorder(child, "c");
    });
    // Handles are needed here because the raw pointers dangle once the frame has ended; a Ref can
    // still be asked and then reads null.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(r);
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    EXPECT_EQ(engine->Find("parent"), nullptr) << "a doomed object is no longer found";
    gTrace.clear();
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // Cleared before the frame, the trace holds only the teardown steps and whatever else that
    // frame ran; OnDestroy must close it.
    EXPECT_EQ(gTrace.back(), "c.OnDestroy");
}

TEST_F(EngineTest, DestroyAfterDelayCountsScaledTime) {
    GameObject* o = nullptr;
    engine->Build([&] { o = Make("shortLived"); });
    Ref<GameObject> ref(o);
    Destroy(o, 1.0f);
    Seconds(0.9);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_TRUE(ref) << "paused time does not count";
    Time::SetTimeScale(1);
    // 0.9 s before the pause and 0.2 s after it make 1.1 s of scaled time, past the 1 s delay; the
    // 5 s at scale 0 add nothing.
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, FindByNameAndTagSeesActiveObjectsOnly) {
    GameObject *a = nullptr, *b = nullptr;
    engine->Build([&] {
        a = Make("Player");
        a->SetTag("Player");
        b = Make("Hidden");
        b->SetTag("Hazard");
        b->SetActive(false);
    });
    EXPECT_EQ(GameObject::Find("Player"), a);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Hazard"), nullptr);
    b->SetActive(true);
    // No frame runs between activation and this lookup, so the tag search must see the change at
    // once.
    EXPECT_EQ(GameObject::FindWithTag("Hazard"), b);
}

TEST_F(EngineTest, GetComponentLooksOnObjectChildrenAndParents) {
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr;
    engine->Build([&] {
        root = Make("root");
        mid = Make("mid", root);
        leaf = Make("leaf", mid);
        AddRecorder(leaf, "leaf");
        AddRecorder(root, "root");
    });
    // The chain is root, mid, leaf, with recorders on root and leaf only. From mid, the search
    // down finds "leaf" and the search up finds "root".
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>()->label, "leaf");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "root") << "the object itself comes first";
    EXPECT_EQ(mid->GetComponentInParent<Recorder>()->label, "root");
    EXPECT_EQ(mid->GetComponent<Recorder>(), nullptr);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the plain search above skips. FindChild below
    // also reaches the inactive leaf, by a path relative to root.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true)->label, "leaf");
    EXPECT_EQ(root->FindChild("mid/leaf"), leaf);
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
    GameObject *parent = nullptr, *child = nullptr;
    engine->Build([&] {
        parent = Make("parent");
        child = Make("child", parent);
    });
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetRotation(90);
    parent->transform.SetLocalScale({2, 2, 1});
    child->transform.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: local (1, 0) doubles to (2, 0), turns by 90 degrees to
    // (0, 2) and moves to (10, 2).
    const Vector3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // The inverse path: world (0, 0) lies at (-10, 0) from the parent, turns back by 90 degrees to
    // (0, 10) and halves to (0, 5).
    child->transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform.LocalPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->transform.LocalPosition().y, 5, 1e-5);
    EXPECT_FLOAT_EQ(child->transform.LossyScale().x, 2);
}

// ---- Templates ------------------------------------------------------------------------------

class Counter : public Component {
public:
    int value = 0;
    // Tells three cases apart: -1 means Awake has not run, 0 that it ran before the template set
    // the value, and anything else the value Awake saw.
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = value; }
};

TEST_F(EngineTest, SpawnedCopiesWakeAfterTheTemplateSetTheirFields) {
    Prefab bolt{"Bolt", [](GameObject& root) {
                    root.SetTag("LazerBolt");
                    root.AddComponent<Counter>()->value = 7;
                    root.CreateChild("Glow")->AddComponent<Counter>()->value = 3;
                }};
    engine->Build([] {});
    GameObject* a = Instantiate(bolt, {1, 2, 0}, 45);
    GameObject* b = Instantiate(bolt, {5, 5, 0});
    EXPECT_NE(a, b);
    // Read straight after Instantiate without a frame, so the copy, including its child "Glow",
    // must already have been woken with its fields set.
    EXPECT_EQ(a->GetComponent<Counter>()->seenInAwake, 7);
    EXPECT_EQ(a->FindChild("Glow")->GetComponent<Counter>()->seenInAwake, 3);
    EXPECT_EQ(a->transform.Position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(a->transform.Rotation(), 45);
    EXPECT_TRUE(a->CompareTag("LazerBolt"));
    EXPECT_EQ(a->Name(), "Bolt");
}

// ---- Single instances and scene loads -------------------------------------------------------

class Director : public Component, public SingleInstance<Director> {
public:
    // Static, so it survives both scene loads and tests; SetUp resets it to zero.
    static inline int awakeCount = 0;

protected:
    void Awake() override {
        // A refused duplicate returns before the count, so awakeCount tells how many copies became
        // the instance, not how many woke.
        if (!RegisterInstance(this)) return;
        ++awakeCount;
    }
};

class EngineSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::awakeCount = 0;
        // Only registers the scene under a name and an index; the callback builds its objects when
        // the scene is loaded.
        Engine::RegisterScene({"TestA", 90, [] {
                                   Engine::Current().CreateObject("DirectorA")->AddComponent<Director>();
                                   Engine::Current().CreateObject("SceneOnly");
                               }});
        Engine::RegisterScene({"TestB", 91, [] { Engine::Current().CreateObject("InB"); }});
    }
};

TEST_F(EngineSceneTest, SecondSingleInstanceDestroysItsOwnObject) {
    ASSERT_TRUE(engine->LoadSceneNow("TestA"));
    Director* first = Director::instance;
    ASSERT_NE(first, nullptr);
    GameObject* dup = nullptr;
    // Build wakes the duplicate, whose registration is refused while the scene's Director holds
    // the slot. Its object is gone after the next frame, and the count stays at 1.
    engine->Build([&] { (dup = Make("Duplicate"))->AddComponent<Director>(); });
    Ref<GameObject> dupRef(dup);
    Frames(1);
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(Director::instance, first);
    EXPECT_EQ(Director::awakeCount, 1);
}

TEST_F(EngineSceneTest, ReloadRegistersTheSingleInstanceAfresh) {
    ASSERT_TRUE(engine->LoadSceneNow("TestA"));
    Ref<Director> first(Director::instance);
    ASSERT_TRUE(SceneManager::LoadScene(SceneManager::ActiveSceneIndex()));
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "TestA");
    EXPECT_FALSE(first);
    ASSERT_NE(Director::instance, nullptr) << "the reloaded scene's copy registers itself";
    // The second count shows that the old Director gave up its slot before the new one woke;
    // otherwise the reloaded copy would have been refused as a duplicate and the count would stay
    // at 1.
    EXPECT_EQ(Director::awakeCount, 2);
}

TEST_F(EngineSceneTest, KeptObjectsSurviveLoadsWithTheirState) {
    ASSERT_TRUE(engine->LoadSceneNow("TestA"));
    GameObject* keeper = nullptr;
    Counter* counter = nullptr;
    engine->Build([&] {
        keeper = Make("Keeper");
        counter = keeper->AddComponent<Counter>();
        Make("KeeperChild", keeper);
    });
    KeepOnLoad(keeper->FindChild("KeeperChild"));  // keeps the whole tree from its root
    counter->value = 42;
    Ref<GameObject> sceneOnly(engine->Find("SceneOnly"));
    ASSERT_TRUE(SceneManager::LoadScene("TestB"));
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 91);
    EXPECT_FALSE(sceneOnly);
    // The same pointer, not just the same name: the object was carried over rather than rebuilt,
    // which is also why counter can still be read below.
    EXPECT_EQ(engine->Find("Keeper"), keeper);
    EXPECT_EQ(counter->value, 42);
    EXPECT_NE(engine->Find("InB"), nullptr);
}

TEST_F(EngineSceneTest, UnknownSceneIsRefusedWithALogLine) {
    // Both forms of LoadScene, by name and by index, report an unknown scene by returning false.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(12345));
    EXPECT_TRUE(Log::Contains("Nowhere"));
}
}  // namespace
