/*
 * Checks coroutines and delayed calls that belong to a component. Timed offers routines that leave
 * marks in steps, finished or an outside tally, and the tests start them, advance the clock by
 * frames and compare the marks. Waits follow scaled time; deactivating the object ends its
 * routines but not its delayed calls, while destroying it ends both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class Timed : public Component {
public:
    std::vector<int> steps;
    int finished = 0;

    Routine ThreeSteps() {
        steps.push_back(1);
        co_await Wait(1.0f);
        steps.push_back(2);
        co_await NextFrame();
        steps.push_back(3);
        ++finished;
    }
    Routine WaitThenCount(float seconds) {
        co_await Wait(seconds);
        ++finished;
    }
    // Counts into a tally that outlives the component.
    Routine WaitThenTally(float seconds, int* tally) {
        co_await Wait(seconds);
        ++*tally;
    }
    Routine DeactivateSelf() {
        steps.push_back(1);
        co_await NextFrame();
        // The routine is still running while its own object goes inactive. A coroutine may only be
        // destroyed while suspended, so it can be ended no earlier than the co_await below.
        gameObject->SetActive(false);
        co_await NextFrame();
        steps.push_back(2);  // never reached: deactivation ends the routine
    }
};

class RoutineTest : public EngineFixture {
protected:
    Timed* MakeTimed() {
        Timed* t = nullptr;
        engine->Build([&] { t = Make("timed")->AddComponent<Timed>(); });
        return t;
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    Timed* t = MakeTimed();
    t->StartRoutine(t->ThreeSteps());
    EXPECT_EQ(t->steps, std::vector<int>{1});
    // 0.95 s is 57 frames, so the three frames that follow reach frame 60, where the 1 s wait
    // ends; NextFrame then holds step 3 back until frame 61.
    Seconds(0.95);
    EXPECT_EQ(t->steps, std::vector<int>{1});
    Frames(3);  // frame 60: the clock reads 1 s
    EXPECT_EQ(t->steps, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(t->steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitsStandStillWhilePaused) {
    Timed* t = MakeTimed();
    t->StartRoutine(t->WaitThenCount(0.5f));
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(t->finished, 0);
    Time::SetTimeScale(1);
    // The 3 s at scale 0 do not count toward the wait, so 0.55 s of running time is still needed
    // to pass 0.5 s.
    Seconds(0.55);
    EXPECT_EQ(t->finished, 1);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesEvenFromInside) {
    Timed* t = MakeTimed();
    t->StartRoutine(t->WaitThenCount(0.5f));
    t->StartRoutine(t->DeactivateSelf());
    Frames(3);
    EXPECT_FALSE(t->gameObject->ActiveSelf());
    t->gameObject->SetActive(true);
    // Longer than the 0.5 s wait, so a routine that had merely been held back would finish here.
    Seconds(1);
    EXPECT_EQ(t->steps, std::vector<int>{1});
    EXPECT_EQ(t->finished, 0) << "routines do not resume on reactivation";
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
    Timed* t = MakeTimed();
    t->gameObject->SetActive(false);
    // Calling ThreeSteps only creates the routine; its body first runs inside StartRoutine, so a
    // refused start leaves steps empty.
    t->StartRoutine(t->ThreeSteps());
    EXPECT_TRUE(t->steps.empty());
}

TEST_F(RoutineTest, ManyRoutinesOfOneKindRunTogether) {
    Timed* t = MakeTimed();
    for (int i = 0; i < 100; ++i) t->StartRoutine(t->WaitThenCount(0.25f));
    Seconds(0.3);
    EXPECT_EQ(t->finished, 100);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    Timed* t = MakeTimed();
    const RoutineId a = t->StartRoutine(t->WaitThenCount(0.2f));
    t->StartRoutine(t->WaitThenCount(0.2f));
    // Both routines come from the same method with the same wait, so only the id tells them apart.
    t->StopRoutine(a);
    Seconds(0.5);
    EXPECT_EQ(t->finished, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    Timed* t = MakeTimed();
    // Kept outside the components because t is destroyed before its wait would end and its own
    // counter could no longer be read.
    int tally = 0;
    t->StartRoutine(t->WaitThenTally(0.2f, &tally));
    Timed* other = MakeTimed();
    other->StartRoutine(other->WaitThenTally(0.2f, &tally));
    Ref<Timed> gone(t);
    Destroy(t->gameObject);
    Seconds(0.5);
    EXPECT_FALSE(gone);
    EXPECT_EQ(tally, 1) << "only the routine of the owner still there ran to its end";
}

// ---- Delayed and repeating calls ------------------------------------------------------------

TEST_F(RoutineTest, DelayedCallsFireWhileInactiveAndStopWithTheComponent) {
    Timed* t = MakeTimed();
    int fired = 0;
    t->Invoke([&] { ++fired; }, 0.5f);
    t->gameObject->SetActive(false);
    Seconds(0.6);
    EXPECT_EQ(fired, 1) << "delayed calls keep running on an inactive object";

    // A second call is still pending when the object is destroyed; fired staying at 1 shows that
    // it was dropped with its component.
    t->Invoke([&] { ++fired; }, 0.5f);
    EXPECT_TRUE(t->IsInvoking());
    Destroy(t->gameObject);
    Seconds(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, RepeatingCallFiresAtOnceThenEveryPeriod) {
    Timed* t = MakeTimed();
    std::vector<int> frames;
    t->InvokeRepeating([&] { frames.push_back(static_cast<int>(Time::FrameCount())); }, 0, 1.0f);
    Seconds(3.05);
    ASSERT_EQ(frames.size(), 4u);
    // With no delay the first call comes in frame 1, but the next is due at 1 s on the clock, not
    // one period after frame 1: frames 1, 60, 120 and 180 within 3.05 s.
    EXPECT_EQ(frames[0], 1);
    EXPECT_EQ(frames[1], 60);  // the clock reads 1 s on frame 60
    EXPECT_EQ(frames[3], 180);
    t->CancelInvoke();
    Seconds(2);
    EXPECT_EQ(frames.size(), 4u);
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(RoutineTest, ACallThatAddsCallsIsSafe) {
    Timed* t = MakeTimed();
    int fired = 0;
    // The lambda refers to chain itself by reference, so chain must live until the last call. The
    // 50th call adds none, and 60 frames suffice even at one call per frame.
    std::function<void()> chain = [&] {
        ++fired;
        if (fired < 50) t->Invoke(chain, 0);
    };
    t->Invoke(chain, 0);
    Frames(60);
    EXPECT_EQ(fired, 50);
}
}  // namespace
