/*
 * Checks the rules of the player in the real play scene: stats derived from spent points and
 * traits, damage and luck rolls, cooldowns, ability buttons, the face, healing and death. A test
 * first stores its settings or stat points, then calls Play, which loads the scene and waits for
 * the countdown; values changed afterwards are written straight into the player. Random rules are
 * checked by many rolls against a range, timed ones by letting game time run to either side of the
 * limit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/BossController.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/PlayerFixture.h"

namespace {
class PlayerTest : public PlayerFixture {
protected:
    // Play is left to the tests, because settings and stat points have to be in place before the
    // scene loads.
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
    }
    const std::string& Mouth() { return Hero().mouth->sprite; }
    const std::string& Helmet() { return Hero().head->GetComponent<SpriteRenderer>()->sprite; }
};

TEST_F(PlayerTest, StatsComeFromTheSpentPoints) {
    // Expected values follow from the points: maximum damage is 10 plus Damage, the critical
    // chance 5 plus Critical, the hit rating 88 plus Hit, and each Health point adds 10 to the 100
    // health. The minimum damage gains one for every five Damage points: 5 * 2 / 10 = 1 makes it
    // 3.
    const struct {
        int health, damage, critical, luck, hit;
        int minDamage, maxDamage, critChance, hitRating;
        float maxHealth;
    } cases[] = {
        {0, 0, 0, 0, 0, 2, 10, 5, 88, 100},
        {0, 4, 0, 0, 0, 2, 14, 5, 88, 100},  // 8 / 10 truncates: the minimum stays 2
        {0, 5, 0, 0, 0, 3, 15, 5, 88, 100},
        {3, 0, 4, 3, 5, 2, 10, 9, 93, 130},  // 20 of the 29 points
    };
    for (const auto& c : cases) {
        // The allocation of the previous case has to go before a new one is made. Removal waits
        // for the end of the frame, hence the single frame after it.
        if (PersistantData::instance) engine->Destroy(PersistantData::instance->gameObject);
        Frames(1);
        SpendPoints(c.health, c.damage, c.critical, c.luck, c.hit);
        Play();
        EXPECT_EQ(Hero().minDamage, c.minDamage) << c.damage;
        EXPECT_EQ(Hero().maxDamage, c.maxDamage) << c.damage;
        EXPECT_EQ(Hero().CritChance(), c.critChance);
        EXPECT_EQ(Hero().HitRating(), c.hitRating);
        EXPECT_EQ(Hero().luck, c.luck);
        EXPECT_FLOAT_EQ(Hero().MaxHealth(), c.maxHealth);
        EXPECT_FLOAT_EQ(Hero().CurrentHealth(), c.maxHealth) << "the run starts at full health";
        EXPECT_FLOAT_EQ(Flight().boundsDamage, c.maxHealth / 10) << "bounds cost a tenth of the real maximum";
    }
}

TEST_F(PlayerTest, TheRedHelmetAddsAQuarterBeforeTheHealthPoints) {
    settings->SetInt(StoredKeys::RedHelmet, 1);
    SpendPoints(2, 0, 0, 0, 0);
    Play();
    // A quarter on 100 gives 125, and two Health points add 20% of that, 25 more. Adding both
    // bonuses to the base of 100 would give 145.
    EXPECT_FLOAT_EQ(Hero().MaxHealth(), 150);
    EXPECT_EQ(Helmet(), "helmet_red");
}

TEST_F(PlayerTest, WithoutPointsShotsRollTwoToNineAndNeverTheMaximum) {
    // The roll runs from minDamage 2 up to, but not including, maxDamage 10. With eight possible
    // values, 2000 rolls are practically certain to show both ends.
    Play();
    int lowest = 100, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const int d = Hero().Damage();
        EXPECT_EQ(d, Hero().damage);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, 9);
}

TEST_F(PlayerTest, LuckSucceedsAtLuckPlusOneInAHundredAndOneAndSaysWhy) {
    const struct {
        int luck;
        int low, high;  // successes in 2000 rolls
    } cases[] = {{0, 0, 0}, {20, 330, 500}, {100, 2000, 2000}};
    // At 20 luck the chance is 21 in 101, about 416 of 2000 rolls, and the range leaves room for
    // chance. Zero luck is a case apart: the formula would give some 20 successes, yet none may
    // happen. At 100 the roll cannot fail.
    for (const auto& c : cases) {
        // Loading the scene again removes the floating texts of the previous case, which would
        // otherwise satisfy the check on the text.
        Play();
        Hero().luck = c.luck;
        int lucky = 0;
        for (int i = 0; i < 2000; ++i) lucky += Hero().AmILucky("Reduced Cooldown!") ? 1 : 0;
        EXPECT_GE(lucky, c.low) << c.luck;
        EXPECT_LE(lucky, c.high) << c.luck;
        EXPECT_EQ(Shows("(Luck) Reduced Cooldown!"), lucky > 0) << c.luck;
    }
}

TEST_F(PlayerTest, ALuckyAirDropCoolsDownForFourMinutesAndAPressMeanwhileDoesNothing) {
    settings->SetInt(StoredKeys::AirDrop, 1);
    Play();
    // At 100 luck the roll always succeeds, so the shortened cooldown of 240 instead of 300 is
    // certain.
    Hero().luck = 100;
    Frames(20);  // the button slides in
    ASSERT_TRUE(Press("AirDropButton"));
    EXPECT_TRUE(Hero().airDropOnCd);
    EXPECT_FLOAT_EQ(Hero().airDropTimer, 240);
    Seconds(10);
    const float left = Hero().airDropTimer;
    // Calls the ability directly, so it is the player's own cooldown check that is tested and not
    // the state of the button.
    Hero().UseAirDrop();
    EXPECT_FLOAT_EQ(Hero().airDropTimer, left) << "no second drop, no second luck";
    Frames(1);
    EXPECT_EQ(Game().ui->airDropCDText->text, "230");
    Seconds(231);
    EXPECT_FALSE(Hero().airDropOnCd);
    EXPECT_FLOAT_EQ(Hero().airDropTimer, 300) << "ready again at the full cooldown";
}

TEST_F(PlayerTest, TheFlockCallWaitsItsSceneCooldown) {
    Play();
    Trait().ActivateCallFlock();
    Trait().CallFlock();
    EXPECT_TRUE(Hero().flockOnCd);
    // Stops one second short of the cooldown, then steps just past it, so that both an early and a
    // late end would fail.
    Seconds(Hero().actualFlockTimer - 1);
    EXPECT_TRUE(Hero().flockOnCd);
    Seconds(1.1);
    EXPECT_FALSE(Hero().flockOnCd);
}

TEST_F(PlayerTest, AbilityButtonsShowOnlyForOwnedTraitsWhileTheRunIsOn) {
    settings->SetInt(StoredKeys::AirDrop, 1);
    StartRun();
    Frames(2);
    auto shown = [&](const char* button, const char* flag) {
        return engine->Find(button)->GetComponent<Animator>()->GetBool(flag);
    };
    EXPECT_FALSE(shown("AirDropButton", "AirDrop")) << "not during the countdown";
    UntilPlay();
    Frames(1);
    EXPECT_TRUE(shown("AirDropButton", "AirDrop"));
    EXPECT_FALSE(shown("FlockButton", "Flock")) << "the flock is unlocked during the run";
    Trait().ActivateCallFlock();
    Frames(1);
    EXPECT_TRUE(shown("FlockButton", "Flock"));
    // Far more than the player's health, so the run ends and both buttons have to go although the
    // traits are still owned.
    Hero().TakeDamage(1000);
    Frames(1);
    EXPECT_FALSE(shown("AirDropButton", "AirDrop"));
    EXPECT_FALSE(shown("FlockButton", "Flock"));
}

TEST_F(PlayerTest, TheFaceFollowsHealthAndBosses) {
    Play();
    // Half health is the border: 51 of 100 still smiles, 50 grits. An active boss overrides both,
    // at low and at full health.
    const struct {
        float health;
        bool boss;
        const char* mouth;
    } cases[] = {{100, false, "mouth_smile"}, {51, false, "mouth_smile"}, {50, false, "mouth_grit"},
                 {10, false, "mouth_grit"},   {10, true, "mouth_open"},   {100, true, "mouth_open"}};
    for (const auto& c : cases) {
        Hero().currentHealth = c.health;
        BossController::instance->bossActive = c.boss;
        Frames(1);
        EXPECT_EQ(Mouth(), c.mouth) << c.health << (c.boss ? " facing a boss" : "");
    }
}

TEST_F(PlayerTest, SecondWindHealsAFourthOfItsShareEachSecondUntilFull) {
    Play();
    Hero().currentHealth = 70;
    Hero().CastSecondWind(40);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 74) << "the first tick lands at once";
    // A cast of 40 heals 4 per tick. After the first there are five more by 5.5 seconds, 74 + 5 *
    // 4 = 94; then come 98 and a last one cut off at 100, which makes the eight ticks counted
    // below.
    Seconds(5.5);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 94);
    Seconds(5);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 100) << "stops once full, ticks left or not";
    EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), "SecondWind ticks"), 8);

    Hero().currentHealth = 0;
    Hero().CastSecondWind(40);
    Seconds(2);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 0) << "nothing to revive";
}

TEST_F(PlayerTest, InvulnerabilityLastsTwoSeconds) {
    Play();
    // The routine takes effect as soon as it is started: the hit in the same frame is already
    // ignored.
    Hero().StartRoutine(Hero().Invul());
    Hero().TakeDamage(10);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 100);
    Seconds(2.05);
    Hero().TakeDamage(10);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 90);
}

TEST_F(PlayerTest, DeathCountsDisablesTheBodyAndEndsTheRun) {
    Play();
    // Exactly the full health, so reaching zero is enough to die.
    Hero().TakeDamage(100);
    EXPECT_TRUE(Hero().IsDead());
    EXPECT_EQ(Stats().totalDeaths, 1);
    EXPECT_FALSE(Hero().GetComponent<PolygonCollider>()->Enabled());
    EXPECT_TRUE(Game().sceneComplete);
    Seconds(5.1);
    EXPECT_FALSE(Hero().gameObject->ActiveSelf()) << "gone five seconds after death";
}
}  // namespace
