/*
 * Checks an advertisement provider that shows nothing and reports a result chosen in advance, and
 * the AdService slot through which callers reach the current provider. Handlers made by Into
 * collect results in a vector, so the tests can check both what was reported and how often. The
 * log is captured because a show that could not play must leave a line there. The current service
 * and the log settings are global, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/ScriptedAdProvider.h"

namespace {
class ScriptedAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
    }
    void TearDown() override {
        // Clears the global pointer so that no later test starts with a provider from this one.
        AdService::SetCurrent(nullptr);
        Log::StopCapture();
        Log::SetEcho(true);
    }
    // A handler that appends each result it receives.
    AdService::ResultHandler Into(std::vector<ShowResult>& results) {
        // Holds the vector by reference, so the vector must live until a deferred result has been
        // delivered.
        return [&results](ShowResult r) { results.push_back(r); };
    }
};

TEST_F(ScriptedAdProviderTest, EveryShowReportsTheScriptedResultOnce) {
    struct Case {
        const char* text;
        ScriptedAdProvider::Mode mode;
        bool ready;
        ShowResult result;
    };
    // Fail and None both report Failed but differ otherwise: Fail is ready, records the shows and
    // logs nothing, while None says it is not ready and logs each show.
    const Case cases[] = {
        {"finish", ScriptedAdProvider::Mode::Finish, true, ShowResult::Finished},
        {"skip", ScriptedAdProvider::Mode::Skip, true, ShowResult::Skipped},
        {"fail", ScriptedAdProvider::Mode::Fail, true, ShowResult::Failed},
        {"none", ScriptedAdProvider::Mode::None, false, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::StartCapture();
        ASSERT_EQ(ScriptedAdProvider::ParseMode(c.text), c.mode);
        ScriptedAdProvider ads(c.mode);
        EXPECT_EQ(ads.IsReady(), c.ready);
        EXPECT_EQ(ads.IsReady("rewardedVideo"), c.ready);

        std::vector<ShowResult> results;
        ads.Show("video", Into(results));
        EXPECT_EQ(results, std::vector<ShowResult>{c.result});  // at once, exactly once
        // A show without a handler is still recorded, but the earlier handler must not be called
        // again, so the count stays at 1.
        ads.Show("rewardedVideo");
        EXPECT_EQ(results.size(), 1u);

        // Stops the test here if a record is missing, since the lines below index both.
        ASSERT_EQ(ads.Shows().size(), 2u);
        EXPECT_EQ(ads.Shows()[0].placement, "video");
        EXPECT_TRUE(ads.Shows()[0].hadHandler);
        EXPECT_EQ(ads.Shows()[0].result, c.result);
        EXPECT_EQ(ads.Shows()[1].placement, "rewardedVideo");
        EXPECT_FALSE(ads.Shows()[1].hadHandler);
        // Only a show that could not play says so in the log, once per show.
        EXPECT_EQ(Log::Captured().size(), c.ready ? 0u : 2u);
        if (!c.ready) {
            EXPECT_TRUE(Log::Contains("\"video\" is not ready"));
        }
    }
    EXPECT_FALSE(ScriptedAdProvider::ParseMode("video").has_value());
}

TEST_F(ScriptedAdProviderTest, DeferredResultsWaitForTheNextUpdate) {
    ScriptedAdProvider ads(ScriptedAdProvider::Mode::Skip);
    ads.SetDeferred(true);
    std::vector<ShowResult> results;
    // The handler calls Show while Update is delivering results. The new show must join the next
    // round: the first Update delivers one result, the second delivers the other, and the third
    // finds nothing left.
    ads.Show("video", [&](ShowResult r) {
        results.push_back(r);
        ads.Show("video", Into(results));  // a handler that shows again waits another update
    });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads.IsShowing());

    ads.Update(1.0f / 60);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_TRUE(ads.IsShowing());
    ads.Update(1.0f / 60);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped}));
    EXPECT_FALSE(ads.IsShowing());
    ads.Update(1.0f / 60);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(ScriptedAdProviderTest, InitializeIsRecorded) {
    ScriptedAdProvider ads;
    ads.Initialize("1234567", false);
    ads.Initialize("7654321", true);
    // Both ids are kept, in call order; a second Initialize does not replace the first.
    EXPECT_EQ(ads.InitializedGameIds(), (std::vector<std::string>{"1234567", "7654321"}));
    EXPECT_TRUE(ads.InitializedInTestMode());
}

TEST_F(ScriptedAdProviderTest, TheCurrentServiceIsTheOneSetUntilItGoes) {
    std::vector<ShowResult> results;
    // With no provider set, Current still returns a usable service: it is not ready, fails a show
    // at once and logs one line, so callers need no null check.
    EXPECT_FALSE(AdService::Current().IsReady());
    AdService::Current().Show("video", Into(results));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(Log::Captured().size(), 1u);

    {
        // The inner block destroys the provider while it is still current, without a call to
        // SetCurrent(nullptr), so the provider has to withdraw itself.
        auto ads = std::make_unique<ScriptedAdProvider>(ScriptedAdProvider::Mode::Finish);
        AdService::SetCurrent(ads.get());
        EXPECT_EQ(&AdService::Current(), ads.get());
        AdService::Current().Show("rewardedVideo", Into(results));
        EXPECT_EQ(results.back(), ShowResult::Finished);
        EXPECT_EQ(ads->Shows().size(), 1u);
    }
    // A provider destroyed while current leaves the stand-in, not a dangling pointer.
    EXPECT_FALSE(AdService::Current().IsReady());
}
}  // namespace
