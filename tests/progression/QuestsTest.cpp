/*
 * Drives the quest box of the home page through its buttons and through direct calls. The fixture
 * opens the page and finds the one Quests object, whose list, current quest, texts and animator
 * flag the tests then read. A quest has to be offered before it can be declined, and the tests
 * cover that order, an emptied list and a decline out of turn.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "progression/Quests.h"
#include "support/HomePageFixture.h"

namespace {
class QuestsTest : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        OpenHomePage();
        quests = engine->FindObjectOfType<Quests>();
        ASSERT_NE(quests, nullptr);
    }
    Quests* quests = nullptr;
};

TEST_F(QuestsTest, AQuestSlidesInAndDecliningTakesItOffTheList) {
    ASSERT_GE(quests->quest.size(), 2u);
    ASSERT_TRUE(Click("QuestButton"));
    EXPECT_TRUE(quests->questBoxAnim->GetBool("Quest"));
    ASSERT_NE(quests->currentQuest, nullptr);
    // Copied as a string, because declining sets currentQuest back to null.
    const std::string shown = quests->questNameText->text;
    EXPECT_EQ(shown, quests->currentQuest->name);
    EXPECT_EQ(quests->questDescriptionText->text, quests->currentQuest->questDescription);
    EXPECT_EQ(quests->rewardIcon, quests->currentQuest->questReward);
    const std::size_t before = quests->quest.size();
    ASSERT_TRUE(Click("DeclineQuestButton"));
    EXPECT_FALSE(quests->questBoxAnim->GetBool("Quest"));
    EXPECT_EQ(quests->quest.size(), before - 1);
    EXPECT_EQ(quests->currentQuest, nullptr);
    for (const Quests::Quest& q : quests->quest) EXPECT_NE(q.name, shown);
}

TEST_F(QuestsTest, TwoQuestsDeclinedEmptyTheListAndAnEmptyListOffersNothing) {
    // With two known entries, two rounds of offer and decline must empty the list whichever quest
    // comes first.
    quests->quest = {{"One", "first", "potion_health"}, {"Two", "second", "potion_power"}};
    quests->GetQuest();
    quests->DeclineQuest();
    quests->GetQuest();
    quests->DeclineQuest();
    EXPECT_TRUE(quests->quest.empty());
    // Wipes what the second quest left, so any text written by the next offer would show.
    quests->questNameText->SetText("");
    quests->GetQuest();
    quests->DeclineQuest();
    EXPECT_TRUE(Log::Contains("Out Of Quests"));
    EXPECT_EQ(quests->questNameText->text, "");
    EXPECT_FALSE(quests->questBoxAnim->GetBool("Quest"));
}

TEST_F(QuestsTest, DecliningWithoutAQuestOnShowTakesTheLoggedFallback) {
    quests->quest = {{"One", "first", "potion_health"}};
    // An index of 5 is past the end of a one-entry list, so using it to erase would be out of
    // range.
    quests->questIndex = 5;
    quests->DeclineQuest();
    EXPECT_TRUE(Log::Contains("No quest on show to decline"));
    EXPECT_EQ(quests->quest.size(), 1u);
}
}  // namespace
