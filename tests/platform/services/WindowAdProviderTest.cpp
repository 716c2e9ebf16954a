/*
 * Plays the program's own window advertisements through a real engine and checks when each show
 * ends and with which result. A test calls Show, lets time pass with Play, and then looks up the
 * panel's objects by name or reads the result its handler stored. The waits are derived from the
 * provider's own lengths, so changing those mostly leaves the tests valid. Shared rules are that
 * one show runs at a time and that each show reports one result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/WindowAdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {
// Our own window advertisement, driven the way the program drives it: a frame, then
// the provider's Update with the unscaled frame time.
class WindowAdProviderTest : public SceneFixture {
protected:
    // Initialize has to come before any Show, as a provider without it fails its shows; one test
    // below builds such a provider on purpose.
    void SetUp() override {
        SceneFixture::SetUp();
        Load("Empty");
        provider.Initialize("4120512", true);
        AdService::SetCurrent(&provider);
    }
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation would lose a frame
        // whenever the division came out just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine->RunFrame(kFrame);
            // Runs after the frame so that it reads that frame's duration. Unscaled time keeps the
            // show going when the game's time scale is 0.
            provider.Update(Time::UnscaledDeltaTime());
        }
    }
    AdService::ResultHandler Into(std::optional<ShowResult>& out, int& calls) {
        // Both targets are held by reference. Tests that reuse result reset it between shows,
        // while calls keeps adding up.
        return [&out, &calls](ShowResult r) {
            out = r;
            ++calls;
        };
    }
    WindowAdProvider provider;
    std::optional<ShowResult> result;
    int calls = 0;
};

TEST_F(WindowAdProviderTest, AVideoWatchedToTheEndFinishesAndTheGameBehindCanBePaused) {
    Time::SetTimeScale(0);
    provider.Show("video", Into(result, calls));
    EXPECT_TRUE(provider.IsShowing());
    EXPECT_FALSE(provider.IsReady("video")) << "one show at a time";
    Play(1);
    ASSERT_NE(engine->Find("AdPanel"), nullptr);
    EXPECT_NE(engine->Find("AdPilot"), nullptr);
    EXPECT_EQ(engine->Find("AdCloseButton"), nullptr) << "no close button in the first seconds";
    // Together with the second already played, this runs one second past the end.
    Play(provider.videoLength);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Finished);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(provider.IsShowing());
    // The result arrives before the panel is gone, so one more frame is needed for its removal.
    Frames(1);
    EXPECT_EQ(engine->Find("AdPanel"), nullptr) << "the panel goes with the show";
    EXPECT_TRUE(provider.IsReady());
}

TEST_F(WindowAdProviderTest, AVideoClosedAfterItsWaitIsSkipped) {
    provider.Show("video", Into(result, calls));
    Play(1);
    provider.Close();
    Play(0.2);
    EXPECT_FALSE(result) << "closing before the button shows does nothing";
    // The early Close must not be remembered: the show is still running when the button appears,
    // and it takes a fresh click to end it.
    Play(provider.videoSkipAfter);
    GameObject* close = engine->Find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<Button>()->Click());
    Play(0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Skipped);
    // Runs beyond the point where the video would have ended by itself, to catch a second result.
    Play(provider.videoLength);
    EXPECT_EQ(calls, 1) << "exactly one result";
}

TEST_F(WindowAdProviderTest, ARewardedVideoFinishesOnlyWhenWatchedWhole) {
    provider.Show("rewardedVideo", Into(result, calls));
    Play(provider.rewardedLength - 1);
    provider.Close();
    Play(0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Skipped) << "a second short of the end forfeits the reward";

    // Without the reset the old Skipped would satisfy the next assertion even if no result came.
    result.reset();
    provider.Show("rewardedVideo", Into(result, calls));
    Play(provider.rewardedLength + 0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Finished);
}

TEST_F(WindowAdProviderTest, ShowsThatCannotPlayFailAtOnce) {
    WindowAdProvider fresh;
    fresh.Show("video", Into(result, calls));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Failed) << "not initialised";
    EXPECT_TRUE(Log::Contains("not initialised"));

    result.reset();
    provider.Show("banner", Into(result, calls));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Failed);

    // The running show gets its own variables, so a result meant for the refused one cannot be
    // mistaken for it. Refusals must leave the running show alone: it has no result yet here, and
    // gets exactly one once its length has passed.
    std::optional<ShowResult> first;
    int firstCalls = 0;
    provider.Show("video", Into(first, firstCalls));
    result.reset();
    provider.Show("video", Into(result, calls));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Failed) << "another show is on screen";
    EXPECT_FALSE(first);
    provider.Show("video");  // without a handler: nothing to report, nothing breaks
    Play(provider.videoLength + 0.1);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(WindowAdProviderTest, ThePanelCoversTheWindowAndOutlivesASceneLoad) {
    provider.Show("video", Into(result, calls));
    Play(0.5);
    EXPECT_NE(engine->Ui().HitTest({640, 360}), nullptr) << "presses land on the advertisement";
    ASSERT_TRUE(engine->LoadScene("Empty"));
    Play(1);
    EXPECT_NE(engine->Find("AdPanel"), nullptr);
    EXPECT_TRUE(provider.IsShowing());
    // The panel is removed behind the provider's back. The provider must notice this in Update and
    // end the show, or its caller would wait for a result that does not come.
    engine->Destroy(engine->Find("AdPanel"));
    Play(0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Failed) << "a panel that went away fails its show";
}
}  // namespace

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons mean that rectangles sharing just an edge do not overlap: spans 0 to 10
    // and 10 to 20 fail at 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
Rect CanvasRectOf(Engine& engine, const char* name) {
    GameObject* o = engine.Find(name);
    // EXPECT records the failure and carries on, because ASSERT cannot be used in a function that
    // returns a value. The default rectangle then only keeps the caller running.
    EXPECT_NE(o, nullptr) << name;
    return o ? RectTransform::CanvasRectOf(*o) : Rect{};
}

// The countdown is read beside the title banner, first alone, then under the close button.
TEST_F(WindowAdProviderTest, TheCountdownKeepsOffTheTitleBannerAndTheCloseButton) {
    provider.Show("video", Into(result, calls));
    Play(1);
    const Rect banner = CanvasRectOf(*engine, "AdBanner");
    EXPECT_FALSE(Overlap(CanvasRectOf(*engine, "AdCountdown"), banner));
    Play(provider.videoSkipAfter);
    ASSERT_NE(engine->Find("AdCloseButton"), nullptr);
    // Read afresh once the close button exists, since the earlier rectangle says nothing about
    // where the countdown stands now.
    const Rect countdown = CanvasRectOf(*engine, "AdCountdown");
    EXPECT_FALSE(Overlap(countdown, banner));
    EXPECT_FALSE(Overlap(countdown, CanvasRectOf(*engine, "AdCloseButton")));
}
}  // namespace
