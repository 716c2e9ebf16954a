#include <gtest/gtest.h>

#include "bosses/BigBird.h"
#include "bosses/BossController.h"
#include "bosses/CorkScrew.h"
#include "bosses/MindBender.h"
#include "bosses/TRex.h"
#include "frontend/GameUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scenes/BossValues.h"
#include "support/BossFightFixture.h"

namespace {
class BossControllerTest : public BossFightFixture {
protected:
    int Heard(std::string_view clip, AudioAction action = AudioAction::Play) {
        int n = 0;
        for (const AudioEvent& e : engine->Audio().Headless()->Events())
            n += e.clip == clip && e.action == action;
        return n;
    }
    bool MusicPlaying() {
        bool on = false;
        for (const AudioEvent& e : engine->Audio().Headless()->Events())
            if (e.sourceName == "audioMusic") on = e.action == AudioAction::Play && e.clip == "LastStanding";
        return on;
    }
    bool PanelUp() { return Sequencing().bossUi->GetComponent<Animator>()->GetBool("BossActive"); }
    // Beats the boss in play at once.
    void Beat() {
        Bosses* boss = Sequencing().CurrentBoss();
        ASSERT_TRUE(boss);
        Frames(1);
        Kill(*boss);
        Frames(1);
    }
};

TEST_F(BossControllerTest, TheCampaignIsSixBossesWithTheMindbenderTheFinalBoss) {
    Ready(1);
    std::vector<std::string> names;
    for (const Ref<Bosses>& b : Sequencing().bossList) names.push_back(b->gameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Miss Hazel", "Rolf", "Cpt. Quill", "The Blimp", "TRex", "Mindbender"}));
    EXPECT_TRUE(Boss<MindBender>().finalBoss);
    EXPECT_FALSE(Boss<TRex>().finalBoss);
    EXPECT_FALSE(Boss<BigBird>().finalBoss);
    for (const Ref<Bosses>& b : Sequencing().bossList) EXPECT_FALSE(b->gameObject->ActiveSelf()) << "waiting";
}

TEST_F(BossControllerTest, OnEasyTheMindbenderNeverComesAndTRexEndsTheCampaign) {
    Ready(0);
    ASSERT_EQ(Sequencing().bossList.size(), 5u);
    EXPECT_TRUE(Boss<TRex>().finalBoss);
    for (int i = 0; i < 4; ++i) {
        Sequencing().SpawnBoss();
        Beat();
        EXPECT_FALSE(Game().levelComplete || Game().sceneComplete) << i;
    }
    Sequencing().SpawnBoss();
    EXPECT_EQ(Sequencing().CurrentBoss(), &Boss<TRex>());
    Beat();
    EXPECT_TRUE(Game().sceneComplete) << "the level completes";
    EXPECT_FALSE(Boss<MindBender>().gameObject->ActiveSelf());
}

TEST_F(BossControllerTest, EachBossEntersAtItsEntryPointWithTheAnnouncementVoicePanelAndLaterTheMusic) {
    const struct {
        int skip;
        const char* name;
        int entry;
    } cases[] = {{0, "Miss Hazel", 4}, {1, "Rolf", 2}, {3, "The Blimp", 6}, {4, "TRex", 5}};
    for (const auto& c : cases) {
        Ready(1);
        for (int i = 0; i < c.skip; ++i) Sequencing().bossList.erase(Sequencing().bossList.begin());
        engine->Audio().Headless()->ClearEvents();
        const Vector3 entry =
            Sequencing().bossEntryPoint[static_cast<std::size_t>(c.entry)]->transform.Position();
        Sequencing().SpawnBoss();
        Bosses* boss = Sequencing().CurrentBoss();
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->gameObject->Name(), c.name);
        EXPECT_TRUE(boss->gameObject->ActiveSelf());
        EXPECT_EQ(boss->transform().Position(), entry) << c.name;
        EXPECT_EQ(Heard("TargetEngaged", AudioAction::PlayOneShot) + Heard("TargetEngaged"), 1) << c.name;
        EXPECT_TRUE(PanelUp());
        EXPECT_EQ(Game().ui->showMsgText->text, c.name) << "announced by name";
        // A second request changes nothing.
        Sequencing().SpawnBoss();
        EXPECT_EQ(Heard("TargetEngaged", AudioAction::PlayOneShot) + Heard("TargetEngaged"), 1) << c.name;
        Seconds(1.9);
        EXPECT_FALSE(MusicPlaying());
        Seconds(0.2);
        EXPECT_TRUE(MusicPlaying()) << "2 s after the boss, its music";
        EXPECT_EQ(boss->nameText->text, c.name) << "the health panel shows the name";
    }
}

TEST_F(BossControllerTest,
       AfterEachDeathButTheLastTargetDestroyedAndThePanelGoesAfterTheLastTheLevelCompletes) {
    Ready(1);
    for (int n = 0; n < 6; ++n) {
        Sequencing().SpawnBoss();
        Seconds(2.5);
        engine->Audio().Headless()->ClearEvents();
        Beat();
        EXPECT_FALSE(PanelUp());
        EXPECT_FALSE(MusicPlaying()) << "the music stops the frame no boss is in play";
        const int voice = Heard("TargetDestroyed", AudioAction::PlayOneShot) + Heard("TargetDestroyed");
        EXPECT_EQ(voice, n < 5 ? 1 : 0) << n;
        EXPECT_EQ(Game().sceneComplete, n == 5) << n;
    }
    EXPECT_EQ(Sequencing().bossesKilled, (std::vector<std::string>{"Miss Hazel", "Rolf", "Cpt. Quill", "The Blimp",
                                                                   "TRex", "Mindbender"}));
    EXPECT_EQ(Sequencing().bossFightSeconds.size(), 6u);
}

TEST_F(BossControllerTest, AListWithNoBossOrAnEntryWithoutABossKeepsTheStagesGoing) {
    Ready(1);
    Sequencing().bossList.insert(Sequencing().bossList.begin(), Ref<Bosses>());
    Sequencing().SpawnBoss();
    EXPECT_TRUE(Log::Contains("has no Bosses component"));
    EXPECT_EQ(Sequencing().CurrentBoss(), &Boss<BigBird>()) << "the next real boss comes";
    Beat();

    Ready(1);
    Sequencing().bossList.clear();
    Sequencing().SpawnBoss();
    Sequencing().SpawnBoss();
    EXPECT_FALSE(Sequencing().bossActive);
    EXPECT_TRUE(Log::Contains("no boss to spawn"));
    Flow().NextStage();  // to stage 2, a boss stage with nobody to fight
    const int stage = Flow().CurrentStage();
    Seconds(Flow().stageDuration + 1);
    EXPECT_GT(Flow().CurrentStage(), stage) << "the stage clock is not stuck";
}

TEST_F(BossControllerTest, ABossRemovedFromTheSceneMidFightLetsTheStageFlowGoOn) {
    Ready(1);
    Sequencing().SpawnBoss();
    Frames(2);
    Destroy(Sequencing().CurrentBoss()->gameObject);
    Frames(2);
    EXPECT_FALSE(Sequencing().bossActive);
    EXPECT_TRUE(Log::Contains("the boss in play is gone"));
}

TEST_F(BossControllerTest, ABossKilledInTheSameFrameAsThePlayerEndsTheRunOnce) {
    Ready(1);
    Sequencing().bossList.erase(Sequencing().bossList.begin(), Sequencing().bossList.begin() + 2);
    Sequencing().SpawnBoss();
    Frames(2);
    Bosses* rex = Sequencing().CurrentBoss();
    Pilot().isImmune = false;
    Kill(Pilot());
    Kill(*rex);
    Frames(1);
    EXPECT_TRUE(Game().sceneComplete);
    EXPECT_TRUE(Pilot().IsDead());
    EXPECT_FALSE(rex->IsDead()) << "once the run is over no one dies";
    Seconds(6);
    EXPECT_TRUE(Game().gameOver);
    EXPECT_FALSE(Game().levelComplete);
}
}  // namespace
