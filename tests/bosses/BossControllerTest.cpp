/*
 * Follows bosses through the sequence: which one comes next, how it is announced, and what its
 * death does to the panel, the music, the stage flow and the end of the run. Tests call SpawnBoss
 * themselves instead of waiting for a boss stage, and edit bossList to choose who is at the front.
 * CurrentBoss is then the one in play, and bossActive has to fall again for the stages to go on.
 * Sounds are read from the headless audio log, which grows until it is cleared.
 */
#include <gtest/gtest.h>

#include "bosses/BigBird.h"
#include "bosses/BossController.h"
#include "bosses/CorkScrew.h"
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
    // The action matters because a voice may be logged as Play or PlayOneShot. Callers that accept
    // either add up both counts.
    int Heard(std::string_view clip, AudioAction action = AudioAction::Play) {
        int n = 0;
        for (const AudioEvent& e : engine->Audio().Headless()->Events())
            n += e.clip == clip && e.action == action;
        return n;
    }
    // Walks the whole log and lets the last event of the music source decide. A stop or another
    // clip turns the answer to false, and so does a log with no event from that source.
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
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(boss);
        Frames(1);
        Kill(*boss);
        // Gives the controller a frame to notice the death before the caller looks at the panel,
        // the music or the scene flags.
        Frames(1);
    }
};

TEST_F(BossControllerTest, AllBossesWaitInactiveInTheCampaignOrderWithTheLastOneTheFinalBoss) {
    Ready(1);
    const auto& list = Sequencing().bossList;
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0]->gameObject->Name(), "Miss Hazel");
    EXPECT_EQ(list[1]->gameObject->Name(), "Rolf");
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i]->gameObject->ActiveSelf()) << "waiting";
        // True for the last index alone: in a list of three, i + 1 equals 3 only when i is 2.
        EXPECT_EQ(list[i]->finalBoss, i + 1 == list.size()) << list[i]->gameObject->Name();
    }
    EXPECT_TRUE(Boss<TRex>().gameObject) << "TRex is in the list";
}

TEST_F(BossControllerTest, OnEasyTheLastBossNeverComesAndTheOneBeforeItEndsTheCampaign) {
    StartThreeBossRun(0);
    UntilPlay();
    Pilot().isImmune = true;
    // Difficulty 0 takes TRex out of the list of three, so the final boss mark has to move to
    // CorkScrew.
    ASSERT_EQ(Sequencing().bossList.size(), 2u);
    EXPECT_TRUE(Boss<CorkScrew>().finalBoss);
    Sequencing().SpawnBoss();
    Beat();
    EXPECT_FALSE(Game().levelComplete || Game().sceneComplete);
    Sequencing().SpawnBoss();
    EXPECT_EQ(Sequencing().CurrentBoss(), &Boss<CorkScrew>());
    Beat();
    EXPECT_TRUE(Game().sceneComplete) << "the level completes";
    EXPECT_FALSE(Boss<TRex>().gameObject->ActiveSelf());
}

TEST_F(BossControllerTest, EachBossEntersAtItsEntryPointWithTheAnnouncementVoicePanelAndLaterTheMusic) {
    const struct {
        const char* name;
        int entry;
    } cases[] = {{"Miss Hazel", 4}, {"Rolf", 2}, {"TRex", 5}};
    for (const auto& c : cases) {
        Ready(1);
        // Drops entries until the wanted boss is in front, since SpawnBoss takes the first. Each
        // name in the table must be in the list, or the loop would empty it and read the front of
        // nothing.
        auto& list = Sequencing().bossList;
        while (list.front()->gameObject->Name() != c.name) list.erase(list.begin());
        engine->Audio().Headless()->ClearEvents();
        const Vector3 entry =
            Sequencing().bossEntryPoint[static_cast<std::size_t>(c.entry)]->transform.Position();
        Sequencing().SpawnBoss();
        Bosses* boss = Sequencing().CurrentBoss();
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->gameObject->Name(), c.name);
        EXPECT_TRUE(boss->gameObject->ActiveSelf());
        // Compared before any frame runs, because the boss may start moving in its first update.
        EXPECT_EQ(boss->transform().Position(), entry) << c.name;
        EXPECT_EQ(Heard("TargetEngaged", AudioAction::PlayOneShot) + Heard("TargetEngaged"), 1) << c.name;
        EXPECT_TRUE(PanelUp());
        EXPECT_EQ(Game().ui->showMsgText->text, c.name) << "announced by name";
        // A second request changes nothing.
        Sequencing().SpawnBoss();
        EXPECT_EQ(Heard("TargetEngaged", AudioAction::PlayOneShot) + Heard("TargetEngaged"), 1) << c.name;
        // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s delay.
        Seconds(1.9);
        EXPECT_FALSE(MusicPlaying());
        Seconds(0.2);
        EXPECT_TRUE(MusicPlaying()) << "2 s after the boss, its music";
        EXPECT_EQ(boss->nameText->text, c.name) << "the health panel shows the name";
    }
}

TEST_F(BossControllerTest,
       AfterEachDeathButTheLastTargetDestroyedAndThePanelGoesAfterTheLastTheLevelCompletes) {
    StartThreeBossRun(1);
    UntilPlay();
    Pilot().isImmune = true;
    for (int n = 0; n < 3; ++n) {
        Sequencing().SpawnBoss();
        // Longer than the 2 s music delay, so the music has started by the time the boss is
        // beaten.
        Seconds(2.5);
        // Cleared for each boss so that the voice count belongs to this death alone: one for the
        // first two, none for the last.
        engine->Audio().Headless()->ClearEvents();
        Beat();
        EXPECT_FALSE(PanelUp());
        EXPECT_FALSE(MusicPlaying()) << "the music stops the frame no boss is in play";
        const int voice = Heard("TargetDestroyed", AudioAction::PlayOneShot) + Heard("TargetDestroyed");
        EXPECT_EQ(voice, n < 2 ? 1 : 0) << n;
        EXPECT_EQ(Game().sceneComplete, n == 2) << n;
    }
    EXPECT_EQ(Sequencing().bossesKilled, (std::vector<std::string>{"Miss Hazel", "Rolf", "TRex"}));
    EXPECT_EQ(Sequencing().bossFightSeconds.size(), 3u);
}

TEST_F(BossControllerTest, AListWithNoBossOrAnEntryWithoutABossKeepsTheStagesGoing) {
    Ready(1);
    // An empty reference stands in front of the real bosses. The same SpawnBoss call has to log it
    // and move on to the next entry, as no frame runs before the check.
    Sequencing().bossList.insert(Sequencing().bossList.begin(), Ref<Bosses>());
    Sequencing().SpawnBoss();
    EXPECT_TRUE(Log::Contains("has no Bosses component"));
    EXPECT_EQ(Sequencing().CurrentBoss(), &Boss<BigBird>()) << "the next real boss comes";
    Beat();

    Ready(1);
    Sequencing().bossList.clear();
    Sequencing().SpawnBoss();
    // Asked twice to show that an empty list never leaves bossActive set, which would hold up the
    // stage clock.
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
    // The object goes without any death being reported, so the controller has to find out by
    // itself that its boss is missing.
    Destroy(Sequencing().CurrentBoss()->gameObject);
    Frames(2);
    EXPECT_FALSE(Sequencing().bossActive);
    EXPECT_TRUE(Log::Contains("the boss in play is gone"));
}

TEST_F(BossControllerTest, ABossKilledInTheSameFrameAsThePlayerEndsTheRunOnce) {
    StartThreeBossRun(1);
    UntilPlay();
    // Removes the first two of three, which leaves TRex as both the next boss and the final one.
    Sequencing().bossList.erase(Sequencing().bossList.begin(), Sequencing().bossList.begin() + 2);
    Sequencing().SpawnBoss();
    Frames(2);
    Bosses* rex = Sequencing().CurrentBoss();
    Pilot().isImmune = false;
    // The order matters: the player's death ends the run first, so the blow to the final boss
    // lands in a run already over and must not turn the loss into a win.
    Kill(Pilot());
    Kill(*rex);
    Frames(1);
    EXPECT_TRUE(Game().sceneComplete);
    EXPECT_TRUE(Pilot().IsDead());
    EXPECT_FALSE(rex->IsDead()) << "once the run is over no one dies";
    Seconds(6);
    EXPECT_TRUE(Game().gameOver);
    // sceneComplete is true after a loss as well as a win, so levelComplete is what tells them
    // apart.
    EXPECT_FALSE(Game().levelComplete);
}
}  // namespace
