/*
 * Plays the Mindbender fight in the real boss scene and checks its growth, spell timers, siphon,
 * drain and manipulation, its retreat on the lower difficulties and its second life on the higher
 * ones. Begin starts the fight and UntilGrown waits until the boss is in position; after that the
 * tests set timers, flags or health directly to reach a state quickly. Spell starts are read from
 * sound counts, always as a difference from a count taken earlier. The last test watches the heap
 * counter over quiet stretches of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/Abilities.h"
#include "bosses/BossSceneFixture.h"
#include "bosses/MindBender.h"
#include "frontend/GameUI.h"
#include "hazards/FloatingMines.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/LazerGun.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "scenes/BossValues.h"
#include "scenes/HazardTemplates.h"
#include "support/AllocationCounter.h"

namespace {
class MindBenderTest : public BossSceneFixture {
protected:
    MindBender& Wizard() { return Boss<MindBender>(); }
    Abilities& Spells() { return *Wizard().GetComponent<Abilities>(); }
    void UntilGrown() {
        // A failed ASSERT returns from this helper only, not from the test that called it, and it
        // compiles here because the helper returns void.
        ASSERT_TRUE(RunUntil([&] { return Wizard().inPosition; }, 10));
    }
    void Wound(MindBender& m, float percentLeft) {
        // Works out the damage that leaves the given share of the maximum: at 1000 of 1000 health
        // and 19 percent it deals 810 and leaves 190.
        m.TakeDamage(m.CurrentHealth() - m.MaxHealth() * percentLeft / 100);
    }
    // Health the boss takes a hit from: it is untouchable by bolts but not by TakeDamage.
    void Hurt(MindBender& m, float amount) { m.TakeDamage(amount); }
    float Scroll() { return Game().scrollSpeed; }
};

TEST_F(MindBenderTest, ItGrowsInHalfTransparentAndUntouchableThenCastsEachSpellAThirdOfItsCooldownLater) {
    Begin("Mindbender");
    MindBender& m = Wizard();
    EXPECT_LT(m.transform().LocalScale().x, BossValues::mindBenderMaxGrowth);
    for (GameObject* part : m.bodyParts) {
        // A body part may lack a collider or a renderer, so each is looked up and checked on its
        // own.
        if (auto* c = part->GetComponent<Collider>()) {
            EXPECT_FALSE(c->Enabled());
        }
        if (auto* s = part->GetComponent<SpriteRenderer>()) {
            EXPECT_EQ(s->color, BossValues::mindBenderHalfAlpha);
        }
    }
    UntilGrown();
    EXPECT_FLOAT_EQ(m.transform().LocalScale().x, BossValues::mindBenderMaxGrowth);
    // Growth ends here and the spell timers are measured from this moment.
    const double grown = Now();
    // The siphon is due first, the manipulation (shorter) at a third of its own cooldown.
    const float manipulateDue = Spells().ManipulateCd() / 3;
    ASSERT_TRUE(RunUntil([&] { return m.isCasting; }, 30));
    EXPECT_NEAR(Now() - grown, manipulateDue, 2.0 / 60);
    EXPECT_TRUE(m.spellCollider->Enabled()) << "the manipulation reaches out";
}

TEST_F(MindBenderTest, TimersStandStillWhileASpellIsCastSoTwoDueSpellsComeASecondApartSiphonFirst) {
    Begin("Mindbender");
    UntilGrown();
    MindBender& m = Wizard();
    // Both timers are put at their full cooldown, so both spells are due in the very next frame
    // and the order between them shows.
    m.siphonTimer = Spells().SiphonCd();
    m.manipulateTimer = Spells().ManipulateCd();
    const int siphons = SoundCount("HealthSiphon");
    const int manipulations = SoundCount("Manipulate");
    Frames(1);
    EXPECT_EQ(SoundCount("HealthSiphon"), siphons + 1);
    EXPECT_EQ(SoundCount("Manipulate"), manipulations);
    // The drain timer serves as the witness: it must keep this value for as long as the siphon is
    // being cast.
    const float drainBefore = m.drainAmmoTimer;
    Seconds(0.9);
    EXPECT_FLOAT_EQ(m.drainAmmoTimer, drainBefore) << "no timer runs while casting";
    EXPECT_EQ(SoundCount("Manipulate"), manipulations);
    // 0.9 s and 0.2 s add up to 1.1 s, just past the second that the siphon holds back the
    // manipulation.
    Seconds(0.2);
    EXPECT_EQ(SoundCount("Manipulate"), manipulations + 1);
}

TEST_F(MindBenderTest, ASiphonHurtsByATenthOfThePlayersHealthPlusItsDamageAndHealsByThatAndAFifteenth) {
    Begin("Mindbender");
    UntilGrown();
    MindBender& m = Wizard();
    Player& p = Hero();
    p.isImmune = false;
    const struct {
        const char* name;
        bool enraged;
        bool poisoned;
    } cases[] = {{"plain", false, false}, {"enraged", true, false}, {"poisoned", false, true}};
    for (const auto& c : cases) {
        // With 50 health and a damage of 10 the siphon takes 50 / 10 + 10 = 15, which leaves the
        // 35 expected below.
        p.SetCurrentHealth(50);
        m.damage = 10;
        // One boss serves all three cases, so both flags are written each round and nothing
        // carries over from the last.
        m.hasEnraged = c.enraged;
        m.isPoisoned = c.poisoned;
        // The 300 missing health leaves room for the enraged heal of 240, which a nearly full boss
        // would cut short.
        m.SetCurrentHealth(m.MaxHealth() - 300);
        const float before = m.CurrentHealth();
        // Casting directly avoids the timers, so one frame is enough to see the result.
        Spells().CastSiphonHealth(true);
        Frames(1);
        EXPECT_FLOAT_EQ(p.CurrentHealth(), 35) << c.name;
        const float healed = m.CurrentHealth() - before;
        if (c.poisoned)
            EXPECT_FLOAT_EQ(healed, 0) << c.name;
        else if (c.enraged)
            EXPECT_FLOAT_EQ(healed, 240) << c.name;
        else
            EXPECT_FLOAT_EQ(healed, 15 + m.MaxHealth() / 15) << c.name;
    }
}

TEST_F(MindBenderTest, TheDrainEmptiesTheGunAndAManipulatedMineShotHurtsTheWizard) {
    Begin("Mindbender");
    UntilGrown();
    MindBender& m = Wizard();
    LazerGun& gun = *Hero().lazerGun;
    // Any count above zero will do; it makes the empty gun below a real change.
    gun.ammo = 7;
    Spells().CastDrainAmmo(true);
    Frames(1);
    EXPECT_EQ(gun.ammo, 0);

    GameObject* mine = nullptr;
    engine->Build(
        [&] { mine = Instantiate(HazardTemplates::SpikedMinePrefab(), m.transform().Position(), 0); });
    // Only the manipulation is made due. The siphon goes first when both are, so its timer is set
    // back to zero.
    m.manipulateTimer = Spells().ManipulateCd();
    m.siphonTimer = 0;
    ASSERT_TRUE(RunUntil([&] { return mine->GetComponent<FloatingMines>()->manipulated; }, 2));
    const float before = m.CurrentHealth();
    // Names this wizard as the mine's boss, the one whose health is compared below.
    mine->GetComponent<FloatingMines>()->boss = &m;
    // A bolt strikes it.
    engine->Build([&] {
        // The bolt appears on top of the mine, so they touch without any flight.
        GameObject* bolt = Instantiate(Hero().lazerGun->projectilePrefab, mine->transform.Position(), 0);
        (void)bolt;
    });
    Frames(3);
    EXPECT_LT(m.CurrentHealth(), before);
}

TEST_F(MindBenderTest, OnEasyAndNormalItShrinksAwayAtTwentyPercentAndRetreatsWithoutDying) {
    for (int difficulty : {0, 1}) {
        Begin("Mindbender", difficulty);
        UntilGrown();
        MindBender& m = Wizard();
        const float score = ScoreController::instance->Score();
        const int killed = Hero().GetComponent<PlayerStatistics>()->bossesKilled;
        // 19 percent is just under the threshold of 20.
        Wound(m, 19);
        Frames(2);
        EXPECT_TRUE(m.retreating);
        EXPECT_TRUE(m.isImmune);
        ASSERT_TRUE(RunUntil([&] { return !m.gameObject->ActiveSelf(); }, 10));
        EXPECT_FALSE(m.IsDead());
        EXPECT_FALSE(BossController::instance->bossActive) << "the list moved on";
        EXPECT_GT(ScoreController::instance->Score(), score);
        // A retreat earns score but is not counted as a kill.
        EXPECT_EQ(Hero().GetComponent<PlayerStatistics>()->bossesKilled, killed);
        EXPECT_EQ(engine->FindObjectOfType<FloatingMines>(), nullptr) << "no loot, no mines";
    }
}

TEST_F(MindBenderTest, OnHardASecondLifePortalsATeleportToTheMirrorThenTimeWarpStepsAndDisarm) {
    Begin("Mindbender", 2);
    UntilGrown();
    MindBender& m = Wizard();
    // Position and maximum health are noted before the wound, since the second phase changes both.
    const Vector3 from = m.transform().Position();
    const float max = m.MaxHealth();
    const int teleports = SoundCount("Teleports");
    Wound(m, 19);
    Frames(1);
    const double phaseTwo = Now();
    EXPECT_TRUE(m.SecondPhase());
    // The second life has a quarter more health: a maximum of 100 would become 125.
    EXPECT_FLOAT_EQ(m.MaxHealth(), max * 1.25f);
    EXPECT_FLOAT_EQ(m.CurrentHealth(), m.MaxHealth()) << "a full second life";
    for (GameObject* part : m.bodyParts)
        if (auto* c = part->GetComponent<Collider>()) {
            EXPECT_TRUE(c->Enabled()) << "touchable now";
        }

    // Three events follow 3 s apart: departure portal at 3 s, arrival portal at 6 s and the
    // teleport itself at 9 s, all counted from the start of the phase.
    ASSERT_TRUE(RunUntil([&] { return SoundCount("Teleports") > teleports; }, 5));
    EXPECT_NEAR(Now() - phaseTwo, 3, 3.0 / 60) << "the departure portal";
    ASSERT_TRUE(RunUntil([&] { return SoundCount("Teleports") > teleports + 1; }, 5));
    EXPECT_NEAR(Now() - phaseTwo, 6, 3.0 / 60) << "the arrival portal";
    ASSERT_TRUE(RunUntil([&] { return m.teleported; }, 5));
    EXPECT_NEAR(Now() - phaseTwo, 9, 3.0 / 60);
    EXPECT_FLOAT_EQ(m.transform().Position().x, -BossValues::mindBenderLayout.x);
    EXPECT_FLOAT_EQ(m.transform().Position().y, BossValues::mindBenderLayout.y);
    EXPECT_NEAR(from.x, -m.transform().Position().x, 1e-4) << "the mirror image of where it appeared";
    // Disarming and the time warp begin on arrival, so one more frame shows both.
    Frames(1);
    EXPECT_TRUE(Hero().lazerGun->weaponDisabled);
    EXPECT_TRUE(Spells().timeWarp);

    // Six steps of the warp: 4 s after it starts, then every 22 s, down to -10.
    const double warp = Now();
    const float repeat = Game().repeatRate;
    std::vector<double> steps;
    float scroll = Scroll();
    // Steps are due at 4, 26, 48, 70, 92 and 114 s, so 130 s hold six of them; a seventh at 22 s
    // more would come at 136 s.
    for (int i = 0; i < 60 * 130; ++i) {
        Frames(1);
        // Any change in scroll speed since the last frame is taken as a step.
        if (Scroll() != scroll) steps.push_back(Now() - warp);
        scroll = Scroll();
    }
    ASSERT_EQ(steps.size(), 6u);
    // The frame of the warning sound holds the countdown, so a step comes a frame or so late.
    EXPECT_NEAR(steps[0], 4, 4.0 / 60);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 22, 4.0 / 60);
    EXPECT_FLOAT_EQ(Scroll(), -10);
    // The spawn interval drops by 1.5 over the six steps, 0.25 a step on average.
    EXPECT_FLOAT_EQ(Game().repeatRate, repeat - 1.5f);
    EXPECT_GE(SoundCount("TimeWarp"), 5) << "a warning before each later step";

    // Its death hands back the gun and the world's own pace.
    m.TakeDamage(m.CurrentHealth());
    EXPECT_FALSE(Hero().lazerGun->weaponDisabled);
    EXPECT_FLOAT_EQ(Scroll(), -4);
    EXPECT_FLOAT_EQ(Game().repeatRate, repeat);
}

TEST_F(MindBenderTest, ThePlayerDyingInATimeWarpOrAPauseInASpellLeavesTheGameSound) {
    Begin("Mindbender", 3);
    UntilGrown();
    MindBender& m = Wizard();
    Wound(m, 10);
    ASSERT_TRUE(RunUntil([&] { return m.teleported; }, 12));
    // Five seconds go past the first step of the warp, which comes 4 s after it starts.
    Seconds(5);
    ASSERT_NE(Scroll(), -4) << "warped";
    Game().ui->PauseGame();
    // Frames keep running during the pause, so a spell routine that set the time scale would show
    // up here.
    Seconds(3);
    EXPECT_EQ(Time::TimeScale(), 0);
    Game().ui->UnPauseGame();
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1);
    Hero().isImmune = false;
    Hero().TakeDamage(Hero().CurrentHealth());
    ASSERT_TRUE(Hero().IsDead());
    Seconds(5);
    // Checked again well after the death, when a routine still running could have changed the time
    // scale.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(Game().CheckGameOver());
}
}  // namespace

namespace {
// Between its casts, and while a teleport routine starts every frame, a frame reaches no heap.
TEST_F(MindBenderTest, SteadyFramesBetweenCastsAndDuringTheTeleportAllocateNothing) {
    Begin("Mindbender", 2);
    UntilGrown();
    // Lets the work of the last growth frames finish before the count is taken.
    Frames(2);
    std::size_t before = AllocationCounter::Count();
    // 50 frames are about 0.83 s, half of the wait for the first cast.
    Frames(50);  // the first cast comes 1.67 s after it is grown
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "waiting to cast";
    MindBender& m = Wizard();
    // Leaves a tenth of the maximum health, which on this difficulty starts the second phase.
    m.TakeDamage(m.CurrentHealth() - m.MaxHealth() * 0.1f);
    // The change of phase may allocate, so counting starts half a second later; with the 2 s below
    // it ends at 2.5 s, before the portal.
    Seconds(0.5);
    before = AllocationCounter::Count();
    Seconds(2);  // the first portal opens 3 s into the second phase
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "teleport routines";
}
}  // namespace
