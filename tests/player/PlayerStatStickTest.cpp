/*
 * Drives the stat allocation of the home page and checks prices, colours, read-outs and the
 * hand-over to PersistantData. SetUp opens the page, takes the PlayerStatStick from it and clicks
 * PlayButton, so a test starts with 29 points and nothing bought. Purchases go through AddPoint or
 * the page's own buttons, and the results are read from the stick's fields and the widgets' texts.
 * The last test leaves the screen aside and calls PersistantData directly.
 */
#include <gtest/gtest.h>

#include "player/PersistantData.h"
#include "player/PlayerStatStick.h"
#include "support/HomePageFixture.h"

namespace {
class PlayerStatStickTest : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        OpenHomePage();
        stick = RefCast<PlayerStatStick>(home->statStick).Get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null stick.
        ASSERT_NE(stick, nullptr);
        ASSERT_TRUE(Click("PlayButton"));
    }
    void Buy(const char* stat, int times) {
        for (int i = 0; i < times; ++i) stick->AddPoint(stat);
    }
    PlayerStatStick* stick = nullptr;
};

TEST_F(PlayerStatStickTest, TheScreenOpensOnTheBaseValues) {
    EXPECT_EQ(stick->points, 29);
    EXPECT_EQ(TextOf("PointsText"), "29");
    EXPECT_EQ(TextOf("HealthText"), "100%");
    EXPECT_EQ(TextOf("DamageText"), "100%");
    EXPECT_EQ(TextOf("CriticalText"), "5%");
    EXPECT_EQ(TextOf("LuckText"), "0%");
    EXPECT_EQ(TextOf("HitText"), "88%");
}

TEST_F(PlayerStatStickTest, EachStatGetsDearerAsItFills) {
    const struct {
        const char* stat;
        const char* text;
        int bought, left;
        const char* shown;
    } cases[] = {
        {"Hit", "HitText", 12, 2, "100%"},       // 5 at 1, 3 at 2, 4 at 4
        {"Health", "HealthText", 8, 7, "180%"},  // 5 at 2, 3 at 4; 7 cannot buy one at 8
        {"Luck", "LuckText", 12, 2, "12%"},         {"Damage", "DamageText", 8, 7, "180%"},
        {"Critical", "CriticalText", 12, 2, "17%"},
    };
    for (const auto& c : cases) {
        // Refunds the previous stat so that this one has all 29 points to itself. The 40 attempts
        // that follow are more than the budget can pay for, so buying stops at the first price
        // that is too high.
        stick->ClearPoints();
        Buy(c.stat, 40);
        EXPECT_EQ(stick->points, c.left) << c.stat;
        EXPECT_EQ(TextOf(c.text), c.shown) << c.stat;
        EXPECT_EQ(Widget<Text>(c.text)->color, stick->red) << c.stat;
        EXPECT_EQ(TextOf("PointsText"), std::to_string(c.left));
    }
}

TEST_F(PlayerStatStickTest, ColoursFollowThePriceAndUntouchedStatsStayPlain) {
    // The colour tells what the next point costs: after four points it is still 1 (green), the
    // fifth raises it to 2 (amber) and the eighth to 4 (red).
    Buy("Luck", 4);
    EXPECT_EQ(Widget<Text>("LuckText")->color, stick->green);
    Buy("Luck", 1);
    EXPECT_EQ(Widget<Text>("LuckText")->color, stick->amber);
    Buy("Luck", 3);
    EXPECT_EQ(Widget<Text>("LuckText")->color, stick->red);
    EXPECT_EQ(Widget<Text>("HealthText")->color, stick->zero);
    EXPECT_EQ(TextOf("HealthText"), "100%");
}

TEST_F(PlayerStatStickTest, WithOnePointLeftHealthIsRefusedAndLuckBought) {
    // Twelve points of Hit cost 27 and the first of Critical costs 1, which leaves 1 of the 29.
    // Health starts at a price of 2, Luck at 1.
    Buy("Hit", 12);
    Buy("Critical", 1);
    ASSERT_EQ(stick->points, 1);
    stick->AddPoint("Health");
    EXPECT_EQ(stick->health, 0);
    EXPECT_EQ(stick->points, 1);
    stick->AddPoint("Luck");
    EXPECT_EQ(stick->luck, 1);
    EXPECT_EQ(stick->points, 0);
    stick->AddPoint("Luck");
    EXPECT_TRUE(Log::Contains("No More Points to Allocate"));
    stick->AddPoint("Speed");
    EXPECT_EQ(stick->points, 0) << "an unknown stat changes nothing";
}

TEST_F(PlayerStatStickTest, ResetGivesBackEveryPointAndTheBaseReadOuts) {
    // Three Health at 2 and six Hit (five at 1, one at 2) cost 13 together, and the price of Hit
    // has risen to 2 by then.
    Buy("Health", 3);
    Buy("Hit", 6);
    ASSERT_TRUE(Click("ResetPointsButton"));
    EXPECT_EQ(stick->points, 29);
    EXPECT_EQ(stick->health + stick->hit, 0);
    EXPECT_EQ(TextOf("HealthText"), "100%");
    EXPECT_EQ(TextOf("HitText"), "88%");
    EXPECT_EQ(Widget<Text>("HitText")->color, stick->zero);
    EXPECT_EQ(stick->hitCost, 1) << "the prices start over too";
}

TEST_F(PlayerStatStickTest, TheButtonsBuyAndStoreDataHandsTheAllocationOver) {
    ASSERT_TRUE(Click("HealthButton"));
    ASSERT_TRUE(Click("DamageButton"));
    ASSERT_TRUE(Click("HitButton"));
    EXPECT_EQ(TextOf("HealthText"), "110%");
    stick->StoreData();
    ASSERT_NE(PersistantData::instance, nullptr);
    EXPECT_EQ(PersistantData::instance->GetHealth(), 1);
    EXPECT_EQ(PersistantData::instance->GetDamage(), 1);
    EXPECT_EQ(PersistantData::instance->GetHit(), 1);
    // Health and Damage cost 2 each and Hit 1, so 24 of the 29 points remain.
    EXPECT_EQ(PersistantData::instance->GetAvailablePoints(), 24);
}

TEST_F(PlayerStatStickTest, AnAllocationOverTheBudgetOrBelowZeroIsRefused) {
    PersistantData* data = PersistantData::instance;
    ASSERT_NE(data, nullptr);
    const struct {
        int left, health, damage, critical, luck, hit;
    } bad[] = {{0, 3, 0, 7, 9, 12}, {29, -1, 0, 0, 0, 0}, {-5, 0, 0, 0, 0, 0}, {0, 2000000000, 0, 0, 0, 0}};
    for (const auto& b : bad) {
        Log::StartCapture();
        data->StatStick(b.left, b.health, b.damage, b.critical, b.luck, b.hit);
        EXPECT_TRUE(Log::Contains("Stat points rejected")) << b.health;
        // A rejected allocation must leave the stored one whole: still 29 points free and nothing
        // bought.
        EXPECT_EQ(data->GetAvailablePoints(), 29);
        EXPECT_EQ(
            data->GetHealth() + data->GetDamage() + data->GetCritical() + data->GetLuck() + data->GetHit(),
            0);
    }
    // Twelve Hit cost 27, and with the 2 left over the sum is exactly 29, the edge that must still
    // pass.
    data->StatStick(2, 0, 0, 0, 0, 12);
    EXPECT_EQ(data->GetHit(), 12) << "the whole budget on Hit is allowed";
}
}  // namespace
