#include <gtest/gtest.h>

#include "frontend/GameUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioBackend.h"
#include "player/LootMotor.h"
#include "support/AllocationCounter.h"
#include "support/BossFightFixture.h"

namespace {
// Whole runs of the play scene flown by the programmatic pilot through the real controls.
class BossSceneTest : public BossFightFixture {};

TEST_F(BossSceneTest, OnStageTwoMissHazelEntersHoldsTheClockDropsHerLootAndStageThreeFollows) {
    StartRun(1);
    UntilPlay();
    ASSERT_TRUE(FlyUntil([&] { return Flow().CurrentStage() == 2; }, 60));
    Bosses* boss = Sequencing().CurrentBoss();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->gameObject->Name(), "Miss Hazel");
    // Placed at entry point 4, and at most its first frame's flight from there.
    EXPECT_LE(
        Vector3::Distance(boss->transform().Position(), Sequencing().bossEntryPoint[4]->transform.Position()),
        boss->moveSpeed * kFrame + 1e-4f);
    EXPECT_TRUE(Sequencing().bossUi->GetComponent<Animator>()->GetBool("BossActive"));
    // The voice now, the music 2 s later.
    bool engaged = false;
    for (const AudioEvent& e : engine->Audio().Headless()->Events())
        engaged = engaged || e.clip == "TargetEngaged";
    EXPECT_TRUE(engaged);
    const double spawned = Time::TimeExact();
    double music = -1;
    ASSERT_TRUE(FlyUntil(
        [&] {
            for (const AudioEvent& e : engine->Audio().Headless()->Events())
                if (e.clip == "LastStanding" && e.action == AudioAction::Play && music < 0)
                    music = Time::TimeExact();
            return music >= 0;
        },
        3));
    EXPECT_NEAR(music - spawned, 2, 0.05);
    // The clock holds while she lives.
    const float clock = Flow().time;
    bool held = true;
    ASSERT_TRUE(FlyUntil(
        [&] {
            if (!Sequencing().bossActive) return true;
            held = held && Flow().time == clock && Flow().CurrentStage() == 2;
            return false;
        },
        200))
        << "the pilot beats her";
    EXPECT_TRUE(held) << "the stage clock held while she lived";
    const int items = Dropped(*boss);
    EXPECT_GE(items, 1);
    EXPECT_LE(items, 2);
    EXPECT_TRUE(engine->FindObjectOfType<LootMotor>()) << "her loot is in the sky";
    Frames(1);
    EXPECT_EQ(Flow().CurrentStage(), 3) << "at once the stage flow moves on";
    EXPECT_FLOAT_EQ(Flow().stageDuration, 50) << "5 s longer";
}

TEST_F(BossSceneTest, OnNormalThePilotBeatsMissHazelRolfAndTRexInOneRunAndTheLevelCompletes) {
    // The pilot wins about half its Normal campaigns (the hazards between and during the
    // fights wear it down), so it gets a few seeded runs to win one.
    bool won = false;
    for (int seed : {8, 7, 2, 9}) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        StartThreeBossRun(1);
        UntilPlay();
        ASSERT_TRUE(FlyUntil([&] { return Game().sceneComplete; }, 900))
            << "a run ends, one way or the other";
        won = !Pilot().IsDead();
        if (won) break;
    }
    ASSERT_TRUE(won);
    EXPECT_EQ(Sequencing().bossesKilled, (std::vector<std::string>{"Miss Hazel", "Rolf", "TRex"}));
    const auto& fights = Sequencing().bossFightSeconds;
    ASSERT_EQ(fights.size(), 3u);
    for (double seconds : fights) {
        EXPECT_GE(seconds, 45) << "a fight, not a formality";
        EXPECT_LE(seconds, 150);
    }
    RecordProperty("MissHazelSeconds", std::to_string(fights[0]));
    RecordProperty("RolfSeconds", std::to_string(fights[1]));
    RecordProperty("TRexSeconds", std::to_string(fights[2]));
    Seconds(6);
    EXPECT_TRUE(Game().levelComplete);
    EXPECT_TRUE(Game().ui->levelCompleteText->ActiveSelf());
}
}  // namespace

namespace {
class BossSteadyTest : public BossFightFixture {};

// Once a fight is under way (its first lines spoken, its routines and texts made
// once), the frames of the fight reach no heap.
TEST_F(BossSteadyTest, AFightUnderWayAllocatesNothing) {
    for (const char* name : {"Miss Hazel", "Rolf", "TRex"}) {
        Ready(1);
        auto& list = Sequencing().bossList;
        while (list.front()->gameObject->Name() != name) list.erase(list.begin());
        Sequencing().SpawnBoss();
        Bosses* boss = Sequencing().CurrentBoss();
        Frames(1);
        // Hurt by mines and bolts (numbers float up, hurt lines come) but never beaten.
        boss->SetMaxHealth(1e6f);
        boss->SetCurrentHealth(1e6f);
        boss->canEnrage = false;
        LazerGun& gun = Gun();
        for (int i = 0; i < 60 * 40; ++i) {
            if (i % 30 == 0) gun.Fire();
            Frames(1);
        }
        const std::size_t before = AllocationCounter::Count();
        for (int i = 0; i < 60 * 20; ++i) {
            if (i % 30 == 0) gun.Fire();
            Frames(1);
        }
        EXPECT_EQ(AllocationCounter::Count() - before, 0u) << name;
    }
}
}  // namespace
