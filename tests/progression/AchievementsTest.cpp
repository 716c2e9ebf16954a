/*
 * Checks the achievements list of the home page, from stored keys to entries, points and rewards,
 * and the wipe in the options. Opening the list reads the settings, so a test stores its keys
 * first. Entries without a claim are counted on opening; a reward has to be claimed and is granted
 * when the advertisement reports that it finished. The advertisement provider is scripted, so a
 * test picks the outcome before it clicks. Results are read both from the widgets and from the
 * settings, which hold the lasting state.
 */
#include <gtest/gtest.h>

#include "frontend/Options.h"
#include "platform/ui/Image.h"
#include "progression/Achievement.h"
#include "progression/Achievements.h"
#include "progression/StoredKeys.h"
#include "support/HomePageFixture.h"

namespace {
class AchievementsTest : public HomePageFixture {
protected:
    // Settings must be stored before the call, as the entries are filled in when the list opens. A
    // failed assertion in here ends this helper but not the test that called it.
    void OpenList() {
        OpenHomePage();
        ASSERT_TRUE(Click("AchievementsButton"));
        list = engine->FindObjectOfType<Achievements>();
        ASSERT_NE(list, nullptr);
    }
    // Reopens the tab, as a player going back and forth would.
    void Reopen() {
        ASSERT_TRUE(Click("AchievementsBackButton"));
        ASSERT_TRUE(Click("AchievementsButton"));
    }
    // Finds an entry by its objective, or gives null. Line and ClaimShown use the result
    // unchecked, so they need an objective that is in the list.
    Achievement* Entry(const char* objective) {
        for (const Ref<Achievement>& a : list->achievement)
            if (a && a->objective == objective) return a.Get();
        return nullptr;
    }
    std::string Line(const char* objective) { return Entry(objective)->objectiveTxt->text; }
    bool ClaimShown(const char* objective) { return Entry(objective)->claimBtn->ActiveSelf(); }

    Achievements* list = nullptr;
};

TEST_F(AchievementsTest, AFreshInstallListsSeventeenIncompleteEntries) {
    OpenList();
    ASSERT_EQ(list->achievement.size(), 17u);
    EXPECT_EQ(TextOf("TotalPointsText"), "Achievements : 0 / 17");
    int rewarded = 0;
    for (const Ref<Achievement>& a : list->achievement) {
        EXPECT_FALSE(a->complete);
        EXPECT_EQ(a->objectiveTxt->text, a->completeObjective) << a->objective;
        EXPECT_FALSE(a->claimBtn->ActiveSelf());
        EXPECT_EQ(a->descriptionBackground->color, list->fullColor);
        EXPECT_EQ(a->image->color, list->inActiveColor) << "a dim icon until counted";
        rewarded += a->hasReward;
    }
    EXPECT_EQ(rewarded, 8);
    // The four choosable rewards are each used once.
    for (const char* reward : {"RedHelmet", "CheatDeath", "SecondWind", "3Critical"}) {
        int uses = 0;
        for (const Ref<Achievement>& a : list->achievement) uses += a->reward == reward;
        EXPECT_EQ(uses, 1) << reward;
    }
    EXPECT_EQ(Entry("BrutalModeComplete")->reward, "BrutalPassive");
    EXPECT_EQ(Entry("Flawless")->reward, "FlawlessPassive");
}

TEST_F(AchievementsTest, PointsOnlyEntriesAreCountedOnceWhenTheListOpens) {
    settings->SetInt(StoredKeys::Flawless, 1);
    settings->SetInt(StoredKeys::BrutalFirstBossKill, 1);
    settings->SetInt(StoredKeys::IronMan, 1);
    OpenList();
    EXPECT_EQ(settings->GetInt(StoredKeys::AchievementPoints), 3);
    EXPECT_EQ(TextOf("TotalPointsText"), "Achievements : 3 / 17");
    // Counting the entry also turns on its passive, without any claim.
    EXPECT_EQ(settings->GetInt(StoredKeys::FlawlessPassive), 1);
    EXPECT_EQ(Line("Flawless"), "Complete");
    EXPECT_EQ(Entry("IronMan")->descriptionBackground->color, list->offColor);
    EXPECT_EQ(Entry("IronMan")->title->color, list->titleColourActive);
    // Opening twice more would bring the total to 9 if the entries were counted on each opening
    // instead of once.
    Reopen();
    Reopen();
    EXPECT_EQ(settings->GetInt(StoredKeys::AchievementPoints), 3) << "reopening adds nothing";
}

TEST_F(AchievementsTest, ARewardIsClaimedOnlyByAFinishedAdvertisement) {
    settings->SetInt(StoredKeys::EasyModeComplete, 1);
    // Not zero, so that the reset made by a claim can be seen.
    settings->SetInt(StoredKeys::AdCounter, 2);
    OpenList();
    EXPECT_EQ(Line("EasyModeComplete"), "Claim Reward");
    ASSERT_TRUE(ClaimShown("EasyModeComplete"));

    // Skipped and failed advertisements must end alike: no reward, and the entry can still be
    // claimed.
    for (auto mode : {ScriptedAdProvider::Mode::Skip, ScriptedAdProvider::Mode::Fail}) {
        ads.SetMode(mode);
        Log::StartCapture();
        ASSERT_TRUE(Click("AchievementEasyModeCompleteClaim"));
        EXPECT_TRUE(Log::Contains("Couldn't claim reward; AD not watched"));
        EXPECT_EQ(settings->GetInt(StoredKeys::RedHelmet), 0);
        EXPECT_EQ(settings->GetInt(StoredKeys::AdCounter), 0) << "the claim resets the counter all the same";
        EXPECT_EQ(Line("EasyModeComplete"), "Claim Reward") << "still claimable";
    }
    // No advertisement is available in this mode, so the claim stops with a message of its own.
    ads.SetMode(ScriptedAdProvider::Mode::None);
    Log::StartCapture();
    ASSERT_TRUE(Click("AchievementEasyModeCompleteClaim"));
    EXPECT_TRUE(Log::Contains("Ad not ready"));

    ads.SetMode(ScriptedAdProvider::Mode::Finish);
    // Drops the records of the earlier attempts, so the single one checked below belongs to the
    // successful claim.
    ads.ClearRecords();
    ASSERT_TRUE(Click("AchievementEasyModeCompleteClaim"));
    ASSERT_EQ(ads.Shows().size(), 1u);
    EXPECT_EQ(ads.Shows()[0].placement, "rewardedVideo");
    EXPECT_EQ(settings->GetInt(StoredKeys::RedHelmet), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::AchievementPoints), 1);
    EXPECT_EQ(Line("EasyModeComplete"), "Active");
    EXPECT_FALSE(ClaimShown("EasyModeComplete"));
    EXPECT_EQ(Entry("EasyModeComplete")->image->color, list->activeColor);
}

TEST_F(AchievementsTest, AClaimWhoseAdvertisementReportsTwiceCountsOnce) {
    settings->SetInt(StoredKeys::SharpShooter, 1);
    OpenList();
    // Outlives the click, so the test can deliver the result itself and as often as it likes.
    AdService::ResultHandler captured;
    // Stands in for the advertisement service: it is always ready, and instead of showing anything
    // it hands the result handler to the test.
    struct Twice : AdService {
        AdService::ResultHandler* out;
        void Initialize(std::string_view, bool) override {}
        bool IsReady(std::string_view) const override { return true; }
        void Show(std::string_view) override {}
        void Show(std::string_view, ResultHandler h) override { *out = std::move(h); }
        bool IsShowing() const override { return true; }
    } twice;
    twice.out = &captured;
    AdService::SetCurrent(&twice);
    ASSERT_TRUE(Click("AchievementSharpShooterClaim"));
    // A handler is here only if the claim really asked for an advertisement.
    ASSERT_TRUE(captured);
    captured(ShowResult::Finished);
    // Restarts the log capture between the two reports, so the message must come from the second.
    Log::StartCapture();
    captured(ShowResult::Finished);
    EXPECT_TRUE(Log::Contains("reported again"));
    EXPECT_EQ(settings->GetInt(StoredKeys::AchievementPoints), 1);
    AdService::SetCurrent(&ads);
}

TEST_F(AchievementsTest, AKeyHoldingSomethingOtherThanAnIntegerReadsAsIncomplete) {
    settings->SetString(StoredKeys::Flawless, "yes");
    // A float is not cut down to an integer: 2.5 reads as 0 points and not as 2.
    settings->SetFloat(StoredKeys::AchievementPoints, 2.5f);
    OpenList();
    EXPECT_TRUE(Log::Contains("\"Flawless\" holds no integer"));
    EXPECT_FALSE(Entry("Flawless")->complete);
    EXPECT_EQ(TextOf("TotalPointsText"), "Achievements : 0 / 17");
}

TEST_F(AchievementsTest, TheWipeAsksFirstAndThenClearsEveryAchievementButKeepsTheRest) {
    for (const char* key :
         {"EasyModeComplete", "RedHelmet", "Flawless", "FlawlessPassive", "PowerPots", "CheatDeath"})
        settings->SetInt(key, 1);
    settings->SetInt(StoredKeys::AchievementPoints, 2);
    // This key and the two after it are no part of what the wipe clears, and their values are
    // compared again at the end.
    settings->SetInt(StoredKeys::IronManEasy, 1);
    settings->SetInt(StoredKeys::AdCounter, 2);
    settings->SetInt("1MinionsKilled", 40);
    OpenHomePage();
    ASSERT_TRUE(Click("OptionsButton"));

    ASSERT_TRUE(Click("WipeAchievementsButton"));
    EXPECT_EQ(settings->GetInt(StoredKeys::RedHelmet), 1) << "one tap only asks";
    ASSERT_TRUE(Click("WipeCancelButton"));
    EXPECT_EQ(settings->GetInt(StoredKeys::AchievementPoints), 2);
    // Cancelling removes the question as well, so the next tap on the wipe button has to ask anew.
    EXPECT_EQ(engine->Find("WipeConfirmPanel"), nullptr);

    ASSERT_TRUE(Click("WipeAchievementsButton"));
    ASSERT_TRUE(Click("WipeConfirmButton"));
    for (const char* key : {"EasyModeComplete", "RedHelmet", "Flawless", "FlawlessPassive", "PowerPots",
                            "CheatDeath", "AchievementPoints"})
        EXPECT_EQ(settings->GetInt(key, -1), 0) << key;
    EXPECT_EQ(settings->GetInt(StoredKeys::IronManEasy), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::AdCounter), 2);
    EXPECT_EQ(settings->GetInt("1MinionsKilled"), 40);

    ASSERT_TRUE(Click("OptionsBackButton"));
    // Opening the list after the wipe shows that no achievement is counted again from a key left
    // behind.
    ASSERT_TRUE(Click("AchievementsButton"));
    EXPECT_EQ(TextOf("TotalPointsText"), "Achievements : 0 / 17");
}
}  // namespace
