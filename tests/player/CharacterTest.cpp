/*
 * Checks the health rules of characters: damage, poison, death, healing, bars and the traits that
 * save a player. The first group uses a bare boss-like character, so that no player rule
 * interferes; the second starts a run with Play and acts on the real player. Tests let frames or
 * seconds pass and then read health, animator triggers, floating texts and stored keys. Keys that
 * grant a trait are written before Play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/Bosses.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "player/PlayerFixture.h"
#include "support/EngineFixture.h"

namespace {
// A character with no traits, as every boss is: no player-only rules.
class Dummy : public Bosses {};

class CharacterTest : public EngineFixture {
protected:
    // Sets maxHealth inside Build and then runs a frame, so the character is returned at full
    // health with the value the test asked for. The optional second animator sits on a child
    // object, so GetComponent on the dummy still finds its own.
    Dummy* MakeDummy(float health, bool twoAnimators = false) {
        Dummy* d = nullptr;
        engine->Build([&] {
            GameObject* o = Make("Dummy");
            o->AddComponent<Animator>();
            d = o->AddComponent<Dummy>();
            d->maxHealth = health;
            if (twoAnimators) {
                d->multiplyAnimations = true;
                d->secondaryAnimator = Make("Body", o)->AddComponent<Animator>();
            }
        });
        Frames(1);
        return d;
    }
};

TEST_F(CharacterTest, APoisonOfTenSecondsTicksTenTimesASecondApartFromTheStart) {
    Dummy* d = MakeDummy(100);
    std::vector<double> ticks;
    float health = d->CurrentHealth();
    d->Poison(5, 10);
    // Twelve seconds at 60 frames a second, two more than the poison lasts, so an eleventh tick
    // would be caught. Health is compared before each frame, which also catches a tick dealt at
    // once by Poison.
    for (int i = 0; i < 12 * 60; ++i) {
        if (d->CurrentHealth() < health) {
            ticks.push_back(Time::TimeExact());
            health = d->CurrentHealth();
        }
        if (i == 30) {
            EXPECT_TRUE(d->IsPoisoned());
        }
        Frames(1);
    }
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 50);
    ASSERT_EQ(ticks.size(), 10u);
    // A tick can land only on a frame, so the gap may be off by one frame length.
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 1, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(d->IsPoisoned());
}

TEST_F(CharacterTest, AFractionalPoisonRoundsUpToWholeTicks) {
    Dummy* d = MakeDummy(100);
    d->Poison(1, 2.5f);
    Seconds(4);
    // 2.5 seconds round up to three ticks of 1 damage: 100 - 3 = 97.
    EXPECT_FLOAT_EQ(d->CurrentHealth(), 97);
}

TEST_F(CharacterTest, DamageToExactlyZeroKillsAndTheCharacterGoesFiveSecondsLater) {
    Dummy* d = MakeDummy(30);
    // Leaves 0.5. Halves are exact in floating point, so the next hit reaches 0 with no remainder.
    d->TakeDamage(29.5f);
    EXPECT_FALSE(d->IsDead());
    d->TakeDamage(0.5f);
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(d->CurrentHealth(), 0);
    d->TakeDamage(10);
    EXPECT_EQ(d->CurrentHealth(), 0) << "the dead take nothing";
    // 4.9 and then 0.2 more seconds bracket the five-second mark from both sides.
    Seconds(4.9);
    EXPECT_TRUE(d->gameObject->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(d->gameObject->ActiveSelf());
}

TEST_F(CharacterTest, ABossWithTwoAnimatorsFlinchesOnBothAndDiesOnTheSecondOnly) {
    Dummy* d = MakeDummy(10, true);
    Animator* own = d->GetComponent<Animator>();
    d->TakeDamage(4);
    EXPECT_EQ(own->TriggerCount("Hit"), 1);
    EXPECT_EQ(d->secondaryAnimator->TriggerCount("Hit"), 1);
    // Takes the remaining 6, so this is the killing blow.
    d->TakeDamage(6);
    EXPECT_EQ(d->secondaryAnimator->TriggerCount("Death"), 1);
    EXPECT_EQ(own->TriggerCount("Death"), 0);
}

TEST_F(CharacterTest, BarsEaseTowardsTheShareAndShowAWholePercentage) {
    Dummy* d = MakeDummy(3);
    Image* bar = nullptr;
    Text* text = nullptr;
    engine->Build([&] {
        bar = Make("Bar")->AddComponent<Image>();
        text = Make("BarText")->AddComponent<Text>();
    });
    d->healthUiBar = bar;
    d->hpText = text;
    // Written directly instead of through TakeDamage, so the bar is tested apart from the damage
    // rules.
    d->currentHealth = 2;
    Frames(1);
    // After one frame the bar is still between full and its target, while the text already shows
    // the final share: 2 / 3 = 66.7, rounded to 67.
    EXPECT_LT(bar->fillAmount, 1);
    EXPECT_GT(bar->fillAmount, 2.0f / 3);
    EXPECT_EQ(text->text, "67 %");
    Seconds(10);
    EXPECT_NEAR(bar->fillAmount, 2.0f / 3, 1e-3);
}

// The player's share of the character rules: traits, the run flags and stored keys.
class PlayerCharacterTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Weightless();
    }
};

TEST_F(PlayerCharacterTest, DamageIsDroppedWhileImmuneDeadPausedOrAfterTheRun) {
    const struct {
        const char* when;
        void (*set)(Player&, GameController&);
    } cases[] = {
        {"immune", [](Player& p, GameController&) { p.isImmune = true; }},
        {"dead", [](Player& p, GameController&) { p.isDead = true; }},
        {"paused", [](Player&, GameController& g) { g.gamePaused = true; }},
        {"run over", [](Player&, GameController& g) { g.sceneComplete = true; }},
    };
    for (const auto& c : cases) {
        // Starts at 1 so that a wrongly cleared key would show up as 0.
        settings->SetInt(StoredKeys::IronManEasy, 1);
        Play();
        Frames(1);
        c.set(Hero(), Game());
        Hero().TakeDamage(20);
        EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 100) << c.when;
        EXPECT_FALSE(Hero().hit) << c.when;
        EXPECT_EQ(settings->GetInt(StoredKeys::IronManEasy, 0), 1) << c.when;
        // Gives a floating number a frame to appear before its absence is checked.
        Frames(1);
        EXPECT_TRUE(FloatingTexts().empty()) << c.when << ": no number either";
    }
}

TEST_F(PlayerCharacterTest, TheFirstHitSpoilsIronManOnceAndShowsTheNumber) {
    for (const char* key : {StoredKeys::IronManEasy, StoredKeys::IronManNormal, StoredKeys::IronManHard})
        settings->SetInt(key, 1);
    Play();
    Hero().TakeDamage(12);
    EXPECT_TRUE(Hero().hit);
    EXPECT_TRUE(Shows("12"));
    for (const char* key : {StoredKeys::IronManEasy, StoredKeys::IronManNormal, StoredKeys::IronManHard})
        EXPECT_EQ(settings->GetInt(key, -1), 0) << key;
    settings->SetInt(StoredKeys::IronManNormal,
                     1);  // as if earned meanwhile: the keys are written once a run
    // The run has already been hit, so this hit must leave the key alone.
    Hero().TakeDamage(5);
    EXPECT_EQ(settings->GetInt(StoredKeys::IronManNormal, -1), 1);
}

TEST_F(PlayerCharacterTest, DamageInTheFinalBossFightNeitherHitsNorClearsIronMan) {
    settings->SetInt(StoredKeys::IronManHard, 1);
    Play();
    Game().finalBoss = true;
    Hero().TakeDamage(10);
    // Health does go down here; what the final fight leaves untouched is the hit flag and the key.
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 90);
    EXPECT_FALSE(Hero().hit);
    EXPECT_EQ(settings->GetInt(StoredKeys::IronManHard, 0), 1);
}

TEST_F(PlayerCharacterTest, HealingStopsAtTheMaximumAndShowsWhatWasHealed) {
    Play();
    Hero().Heal(30);
    Frames(1);
    EXPECT_TRUE(FloatingTexts().empty()) << "at full health nothing happens";
    Hero().TakeDamage(10);
    Seconds(4.5);  // the damage number is gone
    // The heal below also shows 10, so the old damage number must be gone or the check would pass
    // by mistake.
    ASSERT_FALSE(Shows("10"));
    Hero().Heal(30);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 100);
    EXPECT_TRUE(Shows("10")) << "the number healed, not the number asked";
    // Once for two heals: the first, at full health, did not play it.
    EXPECT_EQ(Hero().healthAnim->TriggerCount("HealthIncrease"), 1);
    Hero().TakeDamage(50);
    Hero().HealPercent(12);
    // The percentage is of the maximum, not of what is left: 50 + 12 = 62, where 12% of 50 would
    // give 56.
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 62);
}

TEST_F(PlayerCharacterTest, SecondWindStartsBelowItsThresholdOnceAndHealsOverTime) {
    settings->SetInt(StoredKeys::SecondWind, 1);
    Play();
    Hero().TakeDamage(70);
    EXPECT_TRUE(Trait().SecondWind()) << "exactly 30% is not below 30%";
    Hero().TakeDamage(5);
    EXPECT_FALSE(Trait().SecondWind()) << "spent";
    EXPECT_TRUE(Shows("Second Wind"));
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 29) << "25 and the first 4% at once";
    Seconds(3.5);
    // Three more steps of 4 since the first: 29 + 12 = 41.
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 41);
}

TEST_F(PlayerCharacterTest, AKillingBlowFromAboveTheThresholdStillSpendsSecondWind) {
    settings->SetInt(StoredKeys::SecondWind, 1);
    Play();
    // Goes from 100 straight past the 30% mark to death in one hit.
    Hero().TakeDamage(150);
    EXPECT_FALSE(Trait().SecondWind());
    EXPECT_TRUE(Shows("Second Wind"));
    EXPECT_TRUE(Hero().IsDead()) << "no heal reaches the dead";
}

TEST_F(PlayerCharacterTest, CheatDeathHoldsThePlayerAtZeroBehindThePanelUntilTheRevive) {
    settings->SetInt(StoredKeys::CheatDeath, 1);
    Play();
    Hero().TakeDamage(500);
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_EQ(Hero().CurrentHealth(), 0);
    EXPECT_TRUE(Game().gamePaused);
    EXPECT_TRUE(Game().ui->cheatDeathPanel->ActiveSelf());
    Frames(10);
    // The revive has not happened yet, so a hit that landed here could kill the player behind the
    // panel.
    Hero().TakeDamage(10);
    EXPECT_EQ(Hero().CurrentHealth(), 0) << "nothing lands while the panel is open";

    ASSERT_TRUE(Press("ReviveButton"));
    EXPECT_FALSE(Game().gamePaused);
    EXPECT_FALSE(Game().ui->cheatDeathPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 12);
    EXPECT_FALSE(Trait().CheatDeath()) << "spent for the run";
    Frames(2);
    Hero().TakeDamage(5);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 12) << "two seconds of cover";
    // Just past the two seconds of cover, so the next hit counts again.
    Seconds(2.1);
    Hero().TakeDamage(50);
    EXPECT_TRUE(Hero().IsDead()) << "the second killing blow is final";
}

TEST_F(PlayerCharacterTest, ThePlayersHealthBarAndNameAreOnTheHud) {
    Play();
    Hero().TakeDamage(40);
    // Long enough for the bar to ease to its target within the tolerance.
    Seconds(10);
    EXPECT_EQ(Hero().hpText->text, "60 %");
    EXPECT_NEAR(Hero().healthUiBar->fillAmount, 0.6f, 1e-3);
    EXPECT_EQ(Hero().nameText->text, "Ada");
}
}  // namespace
