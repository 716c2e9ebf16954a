/*
 * Builds small state machines in code, runs them frame by frame and checks how an Animator moves
 * through them. A test declares states, transitions, events and effects on a controller, hands it
 * to Spawn, sets parameters as game code would and then reads the state, the transform or the
 * recorded look. Frames are 1/60 s long, so expected values follow from counting them. LookRecord
 * takes the place of a sprite renderer, which lets the animator's writes be counted. The comfort
 * settings at the end are global, so their fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {
using Controller = std::shared_ptr<AnimatorController>;

// Ownership is shared, so one controller can drive several animators while each keeps its own
// parameters and state.
Controller NewController() { return std::make_shared<AnimatorController>("Test"); }

// What a sprite renderer bound to the animator would have been told.
struct LookRecord {
    std::vector<std::string> sprites;
    // Grey rather than white, so a return to the rest colour cannot be mistaken for a tint that
    // ends in white.
    Color color{0.5f, 0.5f, 0.5f, 1};
    int colorWrites = 0;
};

// The callbacks take a sprite name, take a colour and report the present colour, which gives the
// animator a rest colour to return to when a tinting state ends. They hold `r` by reference, so
// the record has to outlive the animator's use of the look.
Animator::Look LookInto(LookRecord& r) {
    return {[&r](std::string_view s) { r.sprites.emplace_back(s); },
            [&r](Color c) {
                r.color = c;
                ++r.colorWrites;
            },
            [&r] { return r.color; }};
}

void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Moves right at one unit a second, as game code moving an animated object would.
class Mover : public Component {
protected:
    void Update() override { transform().Translate({Time::DeltaTime(), 0, 0}); }
};

class AnimatorTest : public EngineFixture {
protected:
    Animator* Spawn(Controller c, Vector3 at = {}) {
        Animator* a = nullptr;
        // Place and controller are set inside the Build, before a frame runs, so the first pose is
        // already the rest pose. A null controller is allowed.
        engine->Build([&] {
            GameObject* o = Make("animated");
            o->transform.SetPosition(at);
            a = o->AddComponent<Animator>();
            a->controller = std::move(c);
        });
        return a;
    }
    // Counts the captured log lines that contain the fragment, whatever the rest of their wording.
    // Parameter names are searched with their quotes, so a longer name that merely contains one
    // does not count.
    int LogLinesWith(std::string_view fragment) const {
        return static_cast<int>(
            std::count_if(Log::Captured().begin(), Log::Captured().end(),
                          [&](const std::string& l) { return l.find(fragment) != l.npos; }));
    }
};

// ---- Parameters ----------------------------------------------------------------------------

TEST_F(AnimatorTest, ParametersReadBackAsTheyWereSetAndUndeclaredOnesAreStored) {
    Controller c = NewController();
    c->DeclareBool("Quest", true);
    c->DeclareInt("Val", 2);
    c->AddState("Idle");
    Animator* a = Spawn(c);

    EXPECT_TRUE(a->GetBool("Quest")) << "the controller's default";
    EXPECT_EQ(a->GetInteger("Val"), 2);

    // The new values replace the declared defaults and have to survive the three frames.
    a->SetBool("Quest", false);
    a->SetInteger("Val", 3);
    a->SetFloat("Velocity", -2.5f);  // not declared: the template shows nothing for it
    a->SetTrigger("Shoot");
    Frames(3);
    EXPECT_FALSE(a->GetBool("Quest"));
    EXPECT_EQ(a->GetInteger("Val"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), -2.5f);
    EXPECT_TRUE(a->IsTriggerSet("Shoot")) << "no transition reads it, so nothing consumes it";

    // Reading an unknown parameter gives false or 0.
    EXPECT_FALSE(a->HasParameter("Never"));
    EXPECT_FALSE(a->GetBool("Never"));
    EXPECT_EQ(a->GetInteger("Never"), 0);
    EXPECT_EQ(a->TriggerCount("Never"), 0);
    EXPECT_TRUE(Log::Captured().empty()) << "an undeclared parameter is not an error";
}

TEST_F(AnimatorTest, SettingAParameterAsTheWrongTypeIsLoggedOnceAndIgnored) {
    Controller c = NewController();
    c->DeclareInt("Val", 1);
    c->AddState("Idle");
    Animator* a = Spawn(c);

    // Three wrong setters make one log line: the complaint is made once for the parameter, not
    // once a call, and the declared value stays 1.
    a->SetBool("Val", true);
    a->SetTrigger("Val");
    a->SetFloat("Val", 9);
    EXPECT_EQ(a->GetInteger("Val"), 1);
    EXPECT_EQ(LogLinesWith("\"Val\""), 1);
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerStillRecordsParameters) {
    Animator* a = Spawn(nullptr);
    a->SetTrigger("Hit");
    a->SetTrigger("Hit");
    a->SetBool("IsPoisoned", true);
    Frames(2);
    // TriggerCount counts the calls, so two sets make 2, while the trigger itself is simply set.
    EXPECT_EQ(a->TriggerCount("Hit"), 2);
    EXPECT_TRUE(a->IsTriggerSet("Hit"));
    EXPECT_TRUE(a->GetBool("IsPoisoned"));
    EXPECT_TRUE(a->CurrentState().empty());
}

TEST_F(AnimatorTest, ValuesSetBeforeTheControllerArrivesCarryOver) {
    Animator* a = Spawn(nullptr);
    a->SetBool("HasDied", true);
    a->SetTrigger("Hit");

    Controller c = NewController();
    // The declared default is false, but the value set earlier has to win.
    c->DeclareBool("HasDied", false);
    c->AddState("Idle");
    c->AddState("Hurt", 1);
    c->AddTransition("Idle", "Hurt").When(AnimCondition::Trigger("Hit"));
    // Assigned straight to the field, with no call to announce it, so the animator has to pick it
    // up in the next frame.
    a->controller = c;
    Frames(1);
    EXPECT_TRUE(a->GetBool("HasDied"));
    EXPECT_EQ(a->CurrentState(), "Hurt");
    EXPECT_FALSE(a->IsTriggerSet("Hit"));
    EXPECT_EQ(a->TriggerCount("Hit"), 1);
}

// ---- Transitions ---------------------------------------------------------------------------

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    Controller c = NewController();
    c->AddState("Idle");
    c->AddState("Hit", 0.5f);
    c->AddTransition("Idle", "Hit").When(AnimCondition::Trigger("Hit"));
    c->AddTransition("Hit", "Idle").WithExitTime();
    Animator* a = Spawn(c);
    // One frame settles it in Idle, the first state added and so the starting one.
    Frames(1);

    a->SetTrigger("Hit");
    // GetBool also answers for a trigger: true while it waits.
    EXPECT_TRUE(a->GetBool("Hit"));
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hit");
    EXPECT_FALSE(a->IsTriggerSet("Hit")) << "taking the transition consumes it";

    // Set again while playing Hit: nothing out of Hit reads it, so it waits for Idle.
    a->SetTrigger("Hit");
    // Ten frames are 0.17 s of Hit's 0.5 s. The half second after them passes its end, so Idle is
    // entered and left again before the next check.
    Frames(10);
    EXPECT_TRUE(a->IsTriggerSet("Hit"));
    Seconds(0.5);
    EXPECT_EQ(a->CurrentState(), "Hit") << "back in Idle, the waiting trigger replayed Hit";
    EXPECT_FALSE(a->IsTriggerSet("Hit"));
    EXPECT_EQ(a->TriggerCount("Hit"), 2);

    // A reset trigger is gone for good.
    Seconds(1);
    a->SetTrigger("Hit");
    // The reset comes before a frame runs, so Idle does not see the trigger. It does not take back
    // the count, which this call raised to 3.
    a->ResetTrigger("Hit");
    Frames(5);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(a->TriggerCount("Hit"), 3);
}

TEST_F(AnimatorTest, ConditionsCompareParametersAsDeclared) {
    // `set` runs on the fresh animator before its first frame, and `taken` says whether Idle
    // should then be left. Several conditions in one row have to hold together.
    struct Case {
        const char* name;
        std::vector<AnimCondition> conditions;
        std::function<void(Animator&)> set;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"bool true, set",
         {AnimCondition::Bool("OpenPortal", true)},
         [](Animator& a) { a.SetBool("OpenPortal", true); },
         true},
        {"bool true, unset", {AnimCondition::Bool("OpenPortal", true)}, [](Animator&) {}, false},
        {"bool false, cleared",
         {AnimCondition::Bool("HasDied", false)},
         [](Animator& a) { a.SetBool("HasDied", false); },
         true},
        {"bool false, set",
         {AnimCondition::Bool("HasDied", false)},
         [](Animator& a) { a.SetBool("HasDied", true); },
         false},
        {"int equals",
         {AnimCondition::Int("Val", AnimCompare::Equals, 2)},
         [](Animator& a) { a.SetInteger("Val", 2); },
         true},
        {"int equals, other",
         {AnimCondition::Int("Val", AnimCompare::Equals, 2)},
         [](Animator& a) { a.SetInteger("Val", 3); },
         false},
        {"int not equal",
         {AnimCondition::Int("Val", AnimCompare::NotEqual, 0)},
         [](Animator& a) { a.SetInteger("Val", 0); },
         false},
        {"int greater",
         {AnimCondition::Int("Val", AnimCompare::Greater, 1)},
         [](Animator& a) { a.SetInteger("Val", 2); },
         true},
        {"int greater, equal",
         {AnimCondition::Int("Val", AnimCompare::Greater, 1)},
         [](Animator& a) { a.SetInteger("Val", 1); },
         false},
        {"int less",
         {AnimCondition::Int("Val", AnimCompare::Less, 1)},
         [](Animator& a) { a.SetInteger("Val", -4); },
         true},
        {"float greater",
         {AnimCondition::Float("Velocity", AnimCompare::Greater, 0.5f)},
         [](Animator& a) { a.SetFloat("Velocity", 0.6f); },
         true},
        {"float greater, equal",
         {AnimCondition::Float("Velocity", AnimCompare::Greater, 0.5f)},
         [](Animator& a) { a.SetFloat("Velocity", 0.5f); },
         false},
        {"float less",
         {AnimCondition::Float("Velocity", AnimCompare::Less, 0)},
         [](Animator& a) { a.SetFloat("Velocity", -1); },
         true},
        {"trigger set",
         {AnimCondition::Trigger("Touched")},
         [](Animator& a) { a.SetTrigger("Touched"); },
         true},
        {"trigger unset", {AnimCondition::Trigger("Touched")}, [](Animator&) {}, false},
        {"all hold",
         {AnimCondition::Bool("Latch", true), AnimCondition::Int("Val", AnimCompare::Equals, 3)},
         [](Animator& a) {
             a.SetBool("Latch", true);
             a.SetInteger("Val", 3);
         },
         true},
        {"one fails",
         {AnimCondition::Bool("Latch", true), AnimCondition::Int("Val", AnimCompare::Equals, 3)},
         [](Animator& a) { a.SetBool("Latch", true); },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Controller c = NewController();
        c->AddState("Idle");
        c->AddState("Target");
        AnimTransition& t = c->AddTransition("Idle", "Target");
        for (const AnimCondition& cond : k.conditions) t.When(cond);
        Animator* a = Spawn(c);
        // The parameters are not declared on the controller; a bool or trigger left unset fails a
        // condition that asks for it.
        k.set(*a);
        Frames(1);
        EXPECT_EQ(a->IsInState("Target"), k.taken);
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayOut) {
    Controller c = NewController();
    c->AddState("Burst", 0.5f);
    c->AddState("Done");
    c->AddTransition("Burst", "Done").WithExitTime();
    Animator* a = Spawn(c);

    Frames(27);  // 0.45 s
    EXPECT_EQ(a->CurrentState(), "Burst");
    // 33 frames make 0.55 s, past the 0.5 s end.
    Frames(6);
    EXPECT_EQ(a->CurrentState(), "Done");
}

TEST_F(AnimatorTest, ExitTimeWithAConditionWaitsForBoth) {
    Controller c = NewController();
    c->AddState("Open", 0.5f);
    c->AddState("Closed");
    c->AddTransition("Open", "Closed").WithExitTime().When(AnimCondition::Bool("ClosePortal", true));
    Animator* a = Spawn(c);

    a->SetBool("ClosePortal", true);
    // 20 frames are 0.33 s, short of the 0.5 s end, with the condition already true.
    Frames(20);
    EXPECT_EQ(a->CurrentState(), "Open") << "the condition alone is not enough";
    a->SetBool("ClosePortal", false);
    Seconds(1);
    EXPECT_EQ(a->CurrentState(), "Open") << "past its end, a held state waits for the condition";
    a->SetBool("ClosePortal", true);
    // The end was passed long ago, so the condition alone decides now and one frame is enough.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, ALoopingStateLeavesOnlyAtTheEndOfAPass) {
    Controller c = NewController();
    // The last argument makes the state loop, so there is an end to leave at every whole second.
    c->AddState("Pulse", 1, true);
    c->AddState("Gone");
    c->AddTransition("Pulse", "Gone").WithExitTime().When(AnimCondition::Bool("Leave", true));
    Animator* a = Spawn(c);

    Frames(90);  // halfway through the second pass
    a->SetBool("Leave", true);
    Frames(24);  // 1.9 s
    EXPECT_EQ(a->CurrentState(), "Pulse");
    // 124 frames are 2.07 s: the second pass ended at 2 s, and the condition set at 1.5 s counted
    // there.
    Frames(10);
    EXPECT_EQ(a->CurrentState(), "Gone");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
    int deathsPlayed = 0;
    Controller c = NewController();
    c->AddState("Idle");
    c->AddState("Fly");
    // The event at 0 fires on each entry, so the counter also shows a restart, which the state's
    // name would hide.
    c->AddState("Dead", 1).At(0, [&](Animator&) { ++deathsPlayed; });
    c->AddTransition("Idle", "Fly").When(AnimCondition::Bool("Flapping", true));
    c->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death"));
    Animator* a = Spawn(c);

    a->SetBool("Flapping", true);
    Frames(2);
    ASSERT_EQ(a->CurrentState(), "Fly");
    a->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Dead");
    EXPECT_EQ(deathsPlayed, 1);

    // From Idle with both holding, the any-state transition wins.
    a->Play("Idle");
    // Flapping is still true from before, so the transition to Fly holds here without being set
    // again.
    a->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Dead");
    EXPECT_EQ(deathsPlayed, 2);

    // A trigger may restart the state it leads to.
    Frames(30);
    // Half of Dead's one second has gone by, so a time near 0 below must come from a restart.
    a->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(deathsPlayed, 3);
    // One frame into a 1 s state is about 0.017; playing on would read about 0.52.
    EXPECT_LT(a->NormalizedTime(), 0.05f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionOnABoolCanBeKeptFromRestartingItsState) {
    int played = 0;
    Controller c = NewController();
    c->AddState("Idle");
    c->AddState("Dead", 1).At(0, [&](Animator&) { ++played; });
    // The bool stays true, so without NotToSelf the transition would hold in every frame and keep
    // sending Dead back to its start.
    c->AddAnyStateTransition("Dead").When(AnimCondition::Bool("HasDied", true)).NotToSelf();
    Animator* a = Spawn(c);

    a->SetBool("HasDied", true);
    Frames(30);
    EXPECT_EQ(a->CurrentState(), "Dead");
    EXPECT_EQ(played, 1);
    EXPECT_GT(a->NormalizedTime(), 0.4f);
}

TEST_F(AnimatorTest, BadNamesAreLoggedAndNeverTaken) {
    Controller c = NewController();
    c->DeclareInt("Val");
    c->AddState("Idle");
    c->AddState("Other");
    // One transition leads to a state that does not exist, the other reads an int as a bool.
    c->AddTransition("Idle", "Nowhere").When(AnimCondition::Trigger("Go"));
    c->AddTransition("Idle", "Other").When(AnimCondition::Bool("Val", true));
    Animator* a = Spawn(c);

    // Both parameters are given a value, so what holds the transitions back is the unknown target
    // and the wrong type.
    a->SetTrigger("Go");
    a->SetInteger("Val", 1);
    Frames(3);
    EXPECT_EQ(a->CurrentState(), "Idle");
    // Logged once each, although three frames gave both transitions three chances.
    EXPECT_EQ(LogLinesWith("Nowhere"), 1);
    EXPECT_EQ(LogLinesWith("\"Val\""), 1);
    // Play reports an unknown state by returning false and leaves the current one alone.
    EXPECT_FALSE(a->Play("Nowhere"));
    EXPECT_EQ(a->CurrentState(), "Idle");
}

// ---- Timed events --------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerPassOfAState) {
    int started = 0, ended = 0, loopStarts = 0, loopEnds = 0, quarter = 0;
    Controller once = NewController();
    // At takes a share of the state's length, 0 for its start and 1 for its end, while AtSeconds
    // takes a time.
    once->AddState("Boom", 0.5f).At(0, [&](Animator&) { ++started; }).At(1, [&](Animator&) { ++ended; });
    Controller looped = NewController();
    looped->AddState("Pulse", 0.5f, true).At(0, [&](Animator&) { ++loopStarts; }).At(1, [&](Animator&) {
        ++loopEnds;
    });
    Controller timed = NewController();
    timed->AddState("Strike", 1).AtSeconds(0.25f, [&](Animator&) { ++quarter; });
    Spawn(once);
    Spawn(looped);
    Spawn(timed);

    Frames(12);  // 0.2 s
    EXPECT_EQ(quarter, 0);
    // 18 frames are 0.3 s, past the event at 0.25 s.
    Frames(6);
    EXPECT_EQ(quarter, 1);

    Frames(78);  // 1.6 s in all: three passes of the loop done, a fourth begun
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1) << "a state that does not loop holds its end";
    // The 0.5 s passes begin at 0, 0.5, 1 and 1.5 s, which by 1.6 s makes 4 starts and 3 ends.
    EXPECT_EQ(loopStarts, 4);
    EXPECT_EQ(loopEnds, 3);
    EXPECT_EQ(quarter, 1);
}

TEST_F(AnimatorTest, AnEventCanDestroyItsOwnObject) {
    int after = 0;
    Controller c = NewController();
    // Two events share one moment and run in the order they were added, so the second shows
    // whether the pass goes on after the first has destroyed the object.
    c->AddState("Explode", 0.25f).At(1, [](Animator& a) { Destroy(a.gameObject); }).At(1, [&](Animator&) {
        ++after;
    });
    Animator* a = Spawn(c);
    // A Ref turns empty when its object is gone, where a plain pointer would dangle.
    Ref<GameObject> object = a->gameObject;
    Ref<Animator> animator = a;

    Seconds(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(animator);
    EXPECT_EQ(after, 1) << "the object goes at the end of the frame; the pass finishes";
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectEndsThePass) {
    int later = 0;
    Controller c = NewController();
    c->AddState("Idle");
    // Again two events share one moment, 0.125 s in. Here the first takes effect at once, so the
    // second must not run, unlike after Destroy.
    c->AddState("Strike", 0.25f)
        .Effect(AnimEffect::Offset({0, 0, 0}, {0, 4, 0}))
        .At(0.5f, [](Animator& a) { a.gameObject->SetActive(false); })
        .At(0.5f, [&](Animator&) { ++later; });
    c->AddTransition("Idle", "Strike").When(AnimCondition::Trigger("Go"));
    Animator* a = Spawn(c);
    a->SetTrigger("Go");
    Frames(20);
    EXPECT_FALSE(a->gameObject->ActiveSelf());
    EXPECT_EQ(later, 0);

    a->gameObject->SetActive(true);
    Frames(1);
    // The trigger was used up on the way into Strike, so nothing leads out of Idle a second time.
    EXPECT_EQ(a->CurrentState(), "Idle") << "reactivated, it starts over";
}

TEST_F(AnimatorTest, AStateWithoutLengthIsAtItsEndAtOnce) {
    int fired = 0;
    LookRecord look;
    Controller c = NewController();
    // With no length given, the state counts as played out from its first frame: alpha is at its
    // end value, 0.8, and the end event fires, once over the three frames.
    c->AddState("Shown").Effect(AnimEffect::Alpha(0, 0.8f)).At(1, [&](Animator&) { ++fired; });
    c->AddState("Next");
    c->AddTransition("Shown", "Next").WithExitTime().When(AnimCondition::Trigger("Go"));
    Animator* a = Spawn(c);
    a->SetLook(LookInto(look));
    Frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(look.color.a, 0.8f, 1e-4f);
    a->SetTrigger("Go");
    // The exit time is met from the start, so the trigger alone decides.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Next");
}

// ---- Enabled, time ---------------------------------------------------------------------------

TEST_F(AnimatorTest, ADisabledAnimatorChangesNothing) {
    int passes = 0;
    LookRecord look;
    Controller c = NewController();
    c->AddState("Glow", 0.5f, true)
        .Effect(AnimEffect::Tint(Color::White(), Color::Red(), Ease::PingPong))
        .Effect(AnimEffect::Shake(0.2f, 0.2f))
        .At(0, [&](Animator&) { ++passes; });
    c->AddState("Hit");
    c->AddAnyStateTransition("Hit").When(AnimCondition::Trigger("Hit"));
    Animator* a = Spawn(c, {1, 2, 0});
    a->SetLook(LookInto(look));
    // Ten frames, 0.17 s, leave the loop in mid-effect, where a further step would change both
    // tint and place.
    Frames(10);

    a->SetEnabled(false);
    // These values are taken after the switch-off and compared a second later, time in which the
    // 0.5 s loop would have made two passes.
    const Vector3 pose = a->transform().Position();
    const Color tint = look.color;
    const int writes = look.colorWrites;
    const int passesBefore = passes;
    a->SetTrigger("Hit");
    Frames(60);
    EXPECT_EQ(a->CurrentState(), "Glow");
    EXPECT_EQ(passes, passesBefore);
    EXPECT_EQ(a->transform().Position(), pose);
    EXPECT_EQ(look.colorWrites, writes);
    EXPECT_EQ(look.color, tint) << "it keeps its look";
    EXPECT_TRUE(a->IsTriggerSet("Hit")) << "parameters are still taken";

    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hit");
}

TEST_F(AnimatorTest, ScaledTimeStopsWhilePausedAndUnscaledRunsOn) {
    Controller c = NewController();
    c->AddState("Spin", 10);
    c->AddState("Hit", 10);
    c->AddTransition("Spin", "Hit").When(AnimCondition::Trigger("Hit"));
    Animator* game = Spawn(c);
    Animator* menu = Spawn(c);
    // The two share a controller and differ in their clock; the trigger below is set on `game`
    // alone.
    menu->unscaledTime = true;
    Frames(6);

    Time::SetTimeScale(0);
    game->SetTrigger("Hit");
    Frames(60);
    // Six frames before the pause are 0.1 s of 10, or 0.01. The menu's clock ran for 66 frames,
    // 1.1 s, hence 0.11.
    EXPECT_NEAR(game->NormalizedTime(), 0.01f, 1e-4f);
    EXPECT_NEAR(menu->NormalizedTime(), 0.11f, 1e-4f);
    EXPECT_EQ(game->CurrentState(), "Spin") << "nothing moves on while paused";

    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(game->CurrentState(), "Hit");
}

// ---- Effects -------------------------------------------------------------------------------

TEST_F(AnimatorTest, AShakeMovesTheObjectAndLeavesItAtRest) {
    Controller c = NewController();
    c->AddState("Still");
    c->AddState("MinorShake", 0.5f).Effect(AnimEffect::Shake(0.3f, 0));
    c->AddAnyStateTransition("MinorShake").When(AnimCondition::Trigger("MinorShake"));
    c->AddTransition("MinorShake", "Still").WithExitTime();
    // Away from the origin on all three axes, so a shake that wrote positions instead of adding to
    // them would show.
    const Vector3 rest{2, 3, -10};
    Animator* a = Spawn(c, rest);
    Frames(1);

    a->SetTrigger("MinorShake");
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // A shake can pass through its rest point, so the greatest distance over 20 frames is kept
        // rather than a single sample.
        furthest = std::max(furthest, Vector3::Distance(a->transform().Position(), rest));
    }
    EXPECT_GT(furthest, 0.05f);
    Seconds(1);
    EXPECT_EQ(a->CurrentState(), "Still");
    ExpectNear(a->transform().Position(), rest, 1e-5f);
}

TEST_F(AnimatorTest, OffsetsAddToTheMovesOfGameCode) {
    Controller c = NewController();
    c->AddState("Bob", 1).Effect(AnimEffect::Offset({0, 0, 0}, {0, 1, 0}));
    c->AddState("Level");
    c->AddTransition("Bob", "Level").When(AnimCondition::Trigger("Stop"));
    Animator* a = Spawn(c);
    a->gameObject->AddComponent<Mover>();

    Seconds(1);
    // Mover adds 1 on x in the second, and the offset reaches 1 on y. After Stop the offset is
    // taken out, so y returns to 0 while the movement by game code stays and x reaches 2.
    ExpectNear(a->transform().Position(), {1, 1, 0});
    a->SetTrigger("Stop");
    Seconds(1);
    ExpectNear(a->transform().Position(), {2, 0, 0});
}

TEST_F(AnimatorTest, ScaleIsAFactorOfTheRestScale) {
    Controller c = NewController();
    c->AddState("Idle");
    c->AddState("Shrink", 1).Effect(AnimEffect::Scale({1, 1, 1}, {0.5f, 0.5f, 1}, Ease::EaseOut));
    c->AddTransition("Idle", "Shrink").When(AnimCondition::Trigger("Shrink"));
    c->AddTransition("Shrink", "Idle").When(AnimCondition::Trigger("Grow"));
    // Built by hand, because the rest scale must be in place before the first frame and Spawn sets
    // none.
    Animator* a = nullptr;
    engine->Build([&] {
        GameObject* o = Make("grower");
        o->transform.SetLocalScale({2, 2, 1});
        a = o->AddComponent<Animator>();
        a->controller = c;
    });
    Frames(5);
    ExpectNear(a->transform().LocalScale(), {2, 2, 1});

    a->SetTrigger("Shrink");
    Seconds(1.2);
    // Half of 2 is 1, so x and y go from 2 to 1; 0.2 s beyond the state's end that value is held.
    ExpectNear(a->transform().LocalScale(), {1, 1, 1});
    a->SetTrigger("Grow");
    Frames(1);
    // Idle has no scale effect, so leaving Shrink restores the rest scale in a single frame.
    ExpectNear(a->transform().LocalScale(), {2, 2, 1});
}

TEST_F(AnimatorTest, SpritesAndTintGoToTheBoundLook) {
    LookRecord look;
    Controller c = NewController();
    c->AddState("Idle").Sprite("idle");
    // The two sprites divide the state's one second between them: a until 0.5 s, b after it.
    c->AddState("Fade", 1)
        .Sprite("a")
        .Sprite("b")
        .Effect(AnimEffect::Tint(Color::Red(), Color{0, 0, 1, 1}))
        // Two effects on one channel play in sequence.
        .Effect(AnimEffect::Alpha(1, 0).Between(0, 0.5f))
        .Effect(AnimEffect::Alpha(0, 1).Between(0.5f, 1));
    c->AddTransition("Idle", "Fade").When(AnimCondition::Trigger("Fade"));
    c->AddTransition("Fade", "Idle").When(AnimCondition::Trigger("Done"));
    Animator* a = Spawn(c);
    a->SetLook(LookInto(look));

    Frames(2);
    EXPECT_EQ(look.sprites, (std::vector<std::string>{"idle"}));
    EXPECT_EQ(look.colorWrites, 0) << "a state without tint leaves the rest colour alone";

    a->SetTrigger("Fade");
    Frames(15);  // a quarter in
    EXPECT_EQ(look.sprites.back(), "a");
    // At 0.25 the tint is a quarter of the way from red to blue, {0.75, 0, 0.25}, and alpha is
    // halfway down its first effect, at 0.5.
    ExpectColorNear(look.color, {0.75f, 0, 0.25f, 0.5f});
    Frames(30);  // three quarters in
    EXPECT_EQ(look.sprites.back(), "b");
    // At 0.75 the first alpha effect is over and the second is halfway back up, so alpha is 0.5
    // again.
    ExpectColorNear(look.color, {0.25f, 0, 0.75f, 0.5f});
    Frames(30);  // held at its end
    ExpectColorNear(look.color, {0, 0, 1, 1});
    EXPECT_EQ(look.sprites, (std::vector<std::string>{"idle", "a", "b"})) << "each frame is sent once";

    a->SetTrigger("Done");
    Frames(1);
    EXPECT_EQ(look.sprites.back(), "idle");
    ExpectColorNear(look.color, {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(AnimatorTest, APooledObjectHandedOutAgainStartsOverWhereItIsPlaced) {
    Controller c = NewController();
    c->AddState("Flying");
    c->AddState("Dead", 0.5f).Effect(AnimEffect::Offset({0, 0, 0}, {0, -2, 0}));
    c->AddTransition("Flying", "Dead").When(AnimCondition::Bool("HasDied", true));
    Animator* a = Spawn(c);
    GameObject* bird = a->gameObject;

    a->SetBool("HasDied", true);
    Seconds(1);
    ExpectNear(bird->transform.Position(), {0, -2, 0});

    // The pool's release: deactivated, placed, woken, parameter cleared.
    bird->SetActive(false);
    // The bird is still shifted by -2 when it is switched off. The new place must stand as set: if
    // the old offset were taken out of it afterwards, the bird would end at y = 7.
    bird->transform.SetPosition({5, 5, 0});
    bird->SetActive(true);
    // Cleared before the next frame runs, so Flying is not left for Dead at once.
    a->SetBool("HasDied", false);
    Frames(2);
    EXPECT_EQ(a->CurrentState(), "Flying");
    ExpectNear(bird->transform.Position(), {5, 5, 0}, 1e-6f);
}

// ---- Steady play ---------------------------------------------------------------------------

// Sets parameters every frame and a trigger now and then, as characters do.
class Driver : public Component {
public:
    Animator* anim = nullptr;
    int frame = 0;

protected:
    void Update() override {
        ++frame;
        // Runs from 0 to 6, so a transition on a velocity above 5 holds in one frame of seven.
        anim->SetFloat("Velocity", static_cast<float>(frame % 7));
        anim->SetBool("IsPoisoned", frame % 20 < 10);
        // 15 frames are 0.25 s, longer than the 0.1 s Hit state below, so characters are back in
        // Idle between hits.
        if (frame % 15 == 0) anim->SetTrigger("Hit");
    }
};

TEST_F(AnimatorTest, SteadyAnimationDoesNotReachTheHeap) {
    int events = 0;
    LookRecord look;
    Controller c = NewController();
    c->AddState("Idle", 0.5f, true)
        .Sprite("idle1")
        .Sprite("idle2")
        .Effect(AnimEffect::Scale({1, 1, 1}, {1.2f, 1.2f, 1}, Ease::PingPong))
        .At(0.5f, [&](Animator&) { ++events; });
    c->AddState("Hit", 0.1f)
        .Effect(AnimEffect::Shake(0.2f, 0))
        .Effect(AnimEffect::Tint(Color::Red(), Color::White()))
        .At(1, [&](Animator&) { ++events; });
    c->AddAnyStateTransition("Hit").When(AnimCondition::Trigger("Hit"));
    c->AddTransition("Hit", "Idle").WithExitTime();
    // A state may lead to itself; this transition restarts Idle again and again, so that path is
    // measured too.
    c->AddTransition("Idle", "Idle").When(AnimCondition::Float("Velocity", AnimCompare::Greater, 5));

    engine->Build([&] {
        for (int i = 0; i < 50; ++i) {
            GameObject* o = Make("character");
            auto* anim = o->AddComponent<Animator>();
            anim->controller = c;
            // All 50 write into one record, which is enough because the test reads no sprite or
            // colour from it.
            anim->SetLook(LookInto(look));
            o->AddComponent<Driver>()->anim = anim;
        }
    });
    // Two seconds of running in let first-time allocations happen before the count is taken.
    Frames(120);
    // The record's own vector must not grow while allocations are counted. 300 frames of 50
    // animators make 15,000 updates, well below the 50,000 places added, and the sprite names are
    // short enough for a std::string's inline buffer.
    look.sprites.reserve(look.sprites.size() + 50 * 1000);
    const std::size_t before = AllocationCounter::Count();
    Frames(300);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    // Shows that states were really playing; a count of 0 allocations would mean little otherwise.
    EXPECT_GT(events, 0);
}
}  // namespace

namespace {
// ---- Comfort -------------------------------------------------------------------------------

class AnimatorComfortTest : public AnimatorTest {
protected:
    // The comfort settings are static and outlive the test, so they are put back here, which also
    // happens after a failed assertion.
    void TearDown() override {
        AnimComfort::shakeScale = 1;
        AnimComfort::steadyFlashes = false;
        AnimatorTest::TearDown();
    }
    // The widest a shaking object strays from where it rests, over a second.
    float WidestShake() {
        Controller c = NewController();
        c->AddState("Shake", 1).Effect(AnimEffect::Shake(0.5f, 0.5f, 20));
        // Spawned at the origin, so the size of x or y is the distance strayed. Each call makes a
        // fresh animator, and the 60 samples cover its whole 1 s state under the shake scale now
        // in force.
        Animator* a = Spawn(c);
        float widest = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const Vector3 p = a->transform().Position();
            widest = std::max({widest, std::abs(p.x), std::abs(p.y)});
        }
        return widest;
    }
    LookRecord look;
};

TEST_F(AnimatorComfortTest, ReducedShakeScalesEveryShakeDown) {
    const float full = WidestShake();
    // If the full shake were close to nothing, the comparison below would pass within its 0.02
    // without showing any scaling.
    ASSERT_GT(full, 0.3f);
    AnimComfort::shakeScale = 0.2f;
    EXPECT_NEAR(WidestShake(), full * 0.2f, 0.02f);
}

TEST_F(AnimatorComfortTest, SteadyFlashesHoldAFlickerAtItsMiddleAndLeaveOtherEffectsAlone) {
    Controller c = NewController();
    c->AddState("Flicker", 1)
        .Effect(AnimEffect::Alpha(0, 1, Ease::PingPong).Between(0, 0.5f).Flashing())
        .Effect(AnimEffect::Tint(Color::Red(), Color{0, 0, 1, 1}).Between(0, 1));
    AnimComfort::steadyFlashes = true;
    Animator* a = Spawn(c);
    a->SetLook(LookInto(look));
    std::vector<float> alphas;
    // 25 frames are 0.42 s, inside the 0.5 s in which the flicker would swing between 0 and 1.
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        alphas.push_back(look.color.a);
    }
    for (float alpha : alphas) EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    // Red fades from 1 over one second, so after 0.42 s it stands near 0.58.
    EXPECT_LT(look.color.r, 0.7f) << "the tint, no flash, still fades";
}

// A finished state's pose is written once; what can still change it must still reach it.
TEST_F(AnimatorComfortTest, AHeldPoseFollowsAComfortChoiceANewLookAndALateParameter) {
    Controller c = NewController();
    c->AddState("Flashed", 0.1f).Sprite("lit").Effect(AnimEffect::Alpha(0, 1).Flashing());
    c->AddState("Out").Sprite("out");
    c->AddTransition("Flashed", "Out").When(AnimCondition::Bool("Off", true));
    Animator* a = Spawn(c);
    a->SetLook(LookInto(look));
    // Half a second for a 0.1 s state: by now its last pose, with alpha at 1, has long been held.
    Frames(30);
    EXPECT_FLOAT_EQ(look.color.a, 1);
    const int writes = look.colorWrites;
    Frames(30);
    EXPECT_EQ(look.colorWrites, writes) << "a held pose is not written again";

    AnimComfort::steadyFlashes = true;
    Frames(1);
    EXPECT_NEAR(look.color.a, 0.5f, 1e-3f) << "the choice reaches a pose already held";

    LookRecord second;
    // The second record has seen nothing yet, so the held sprite has to be sent again although it
    // has not changed.
    a->SetLook(LookInto(second));
    Frames(1);
    EXPECT_EQ(second.sprites, std::vector<std::string>{"lit"}) << "a new look is shown the held sprite";

    // Repeating a value must neither disturb the held state nor hide the real change that follows.
    for (int i = 0; i < 20; ++i) {
        a->SetBool("Off", false);  // set every frame to what it already is
        Frames(1);
    }
    EXPECT_EQ(a->CurrentState(), "Flashed");
    a->SetBool("Off", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Out");
}
}  // namespace
