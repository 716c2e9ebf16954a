/*
 * Drives the heads-up display of a loaded play scene directly and reads back its texts, panels and
 * animator parameters. Most tests call a GameUI method and check the widget it writes; the others
 * cover camera shake and the debug display, which live in the same scene. Shared state such as
 * bossActive, gamePaused and sceneComplete is set by hand to reach a situation without playing up
 * to it. Where a test must prove that a text was or was not written, it blanks the widget first.
 */
#include "frontend/GameUI.h"

#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "frontend/DebugMode.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class GameUITest : public SceneFixture {
protected:
    // Difficulty 1 must be stored before the load; it is what the mode line later shows as
    // "Normal".
    void SetUp() override {
        SceneFixture::SetUp();
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        Load("MainNewSet");
        Frames(1);
        ui = GameController::instance->ui.Get();
        ASSERT_NE(ui, nullptr);
    }
    GameUI* ui = nullptr;
};

TEST_F(GameUITest, TheBossStageBannerShowsOnlyWhileABossIsActive) {
    // The argument includes inactive children, so the banner is found even while its panel is
    // hidden.
    auto* banner = ui->stagePanel->GetComponentInChildren<Animator>(true);
    ASSERT_NE(banner, nullptr);
    BossController* bosses = BossController::instance;
    ASSERT_NE(bosses, nullptr);
    bosses->bossActive = true;
    ui->StagePanel(true);
    EXPECT_TRUE(banner->GetBool("StagePanel"));
    bosses->bossActive = false;  // the last boss is down, the stage not yet over
    // The same request to raise the banner now lowers it, because the boss flag overrides the
    // argument.
    ui->StagePanel(true);
    EXPECT_FALSE(banner->GetBool("StagePanel"));
}

TEST_F(GameUITest, TheTopHudLinesCarryADarkShadowThatFollowsTheirText) {
    ui->ShowStage(true, 4);
    // The shadow copies its text during a frame, so one has to pass before it is read.
    Frames(1);
    GameObject* back = GameObject::Find("StageTextShadow");
    ASSERT_NE(back, nullptr);
    const Text* shadow = back->GetComponent<Text>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->text, "Stage 4 (Boss)");
    EXPECT_LT(shadow->color.r, 0.2f);
}

TEST_F(GameUITest, StageAndBoardTexts) {
    ui->ShowStage(true, 4);
    EXPECT_EQ(ui->stageText->text, "Stage 4 (Boss)");
    ui->ShowStage(false, 4);
    EXPECT_EQ(ui->stageText->text, "Stage 4");
    // The lines are kept between frames: one written over meanwhile is written again.
    ui->stageText->SetText("");
    ui->ShowStage(false, 4);
    EXPECT_EQ(ui->stageText->text, "Stage 4");
    ui->MessageBoard(true, 20);
    ui->messageBoardMessage->SetText("");
    ui->MessageBoard(true, 20);
    EXPECT_EQ(ui->messageBoardMessage->text, "BOSS IN 20 SECONDS");

    // Below 1 the boss counts as engaged, and that is decided before rounding: 0.99 would
    // otherwise read as 1 second. 44.6 becomes 45, so the fraction is not simply cut off. A
    // negative time also reads as engaged.
    const struct {
        float due;
        const char* text;
    } board[] = {{0.99f, "Boss Engaged!"},
                 {1, "BOSS IN 1 SECONDS"},
                 {44.6f, "BOSS IN 45 SECONDS"},
                 {-3, "Boss Engaged!"}};
    for (const auto& c : board) {
        ui->MessageBoard(true, c.due);
        EXPECT_EQ(ui->messageBoardMessage->text, c.text) << c.due;
    }
    ui->MessageBoard(false, 30);
    // The text is left over from the last case, -3, and not written by this call.
    EXPECT_EQ(ui->messageBoardMessage->text, "Boss Engaged!") << "lowering the board keeps its text";
    EXPECT_FALSE(ui->messageBoard->GetComponent<Animator>()->GetBool("MessageBoard"));
    EXPECT_EQ(ui->gameModeText->text, "Normal");
}

TEST_F(GameUITest, DeathTimerThresholdsAndColours) {
    // Fractions of a second are dropped: 125.7 is two minutes and 5.7 seconds, shown as 02:05. The
    // text grows more opaque as time runs out: 120 lies above halfWay (60) and gets 0.35, 45 lies
    // between that and urgent (30) and gets 0.55, 20 gets 0.8, and 10 and 0 are fully opaque.
    const struct {
        float timer;
        const char* text;
        float alpha;
    } steps[] = {{120, "02:00", 0.35f}, {125.7f, "02:05", 0.35f}, {45, "00:45", 0.55f},
                 {20, "00:20", 0.8f},   {10, "00:10", 1},         {0, "00:00", 1}};
    for (const auto& s : steps) {
        ui->DeathTimer(s.timer);
        EXPECT_EQ(ui->deathTimerText->text, s.text);
        EXPECT_FLOAT_EQ(ui->deathTimerText->color.a, s.alpha) << s.timer;
    }
    EXPECT_FLOAT_EQ(ui->halfWay, 60);
    EXPECT_FLOAT_EQ(ui->urgent, 30);
}

TEST_F(GameUITest, OneMessageAtATimeAndNoneQueued) {
    ui->ShowMessage("First");
    // While "First" is up, this message and the boss announcement are dropped. The blank text
    // after 2.1 seconds shows that neither was kept for later.
    ui->ShowMessage("Second");
    ui->AnnounceBoss("BigBird");
    EXPECT_EQ(ui->showMsgText->text, "First");
    Seconds(2.1);
    EXPECT_EQ(ui->showMsgText->text, "");
    ui->AnnounceBoss("BigBird");
    EXPECT_EQ(ui->showMsgText->text, "BigBird");
    EXPECT_EQ(ui->showMsgText->color, Color::Red());
}

TEST_F(GameUITest, UnknownPanelIsLoggedAndIgnored) {
    ui->ShowGameText("Scoreboard");
    EXPECT_TRUE(Log::Contains("Error: That panel doesn't exsist"));
    EXPECT_FALSE(ui->gameOverText->ActiveSelf());
    ui->ShowGameText("BossUi");
    EXPECT_TRUE(ui->bossUi->ActiveSelf());
}

TEST_F(GameUITest, OptionsRefusedWhileTheCheatDeathPanelIsOpen) {
    ui->CheatDeathPanel();
    // Cleared by hand, so that a true value afterwards could only come from Options.
    GameController::instance->gamePaused = false;
    ui->Options();
    EXPECT_FALSE(ui->optionsMenu->ActiveSelf());
    EXPECT_FALSE(GameController::instance->gamePaused);
    ui->CloseCheatDeathPanel();
    ui->Options();
    EXPECT_TRUE(ui->optionsMenu->ActiveSelf());
    EXPECT_TRUE(GameController::instance->gamePaused);
}

TEST_F(GameUITest, CountdownStartedWhenReadyShowsNothing) {
    ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
    // Blanked after the real countdown has ended, so anything StartCountDown writes would be seen.
    ui->countDown->SetText("");
    ui->StartCountDown(3);
    EXPECT_EQ(ui->countDown->text, "");
}

TEST_F(GameUITest, CameraShakeLevelsAndErrors) {
    CameraController* cam = GameController::instance->camController.Get();
    Animator* anim = cam->camAnim.Get();
    cam->Shake(0);
    cam->Shake(2);
    // A level 1 shake fires either the vertical or the horizontal trigger. Asking for more than 8
    // of each out of 40 calls proves that both occur while allowing an uneven split.
    for (int i = 0; i < 40; ++i) cam->Shake(1);
    EXPECT_EQ(anim->TriggerCount("MinorShake"), 1);
    EXPECT_EQ(anim->TriggerCount("CriticalShake"), 1);
    EXPECT_GT(anim->TriggerCount("VerticalShake"), 8);
    EXPECT_GT(anim->TriggerCount("HorizontalShake"), 8);
    cam->Shake(3);
    EXPECT_TRUE(Log::Contains("Error in CameraController"));
    // With the run complete a valid level is ignored too, so the count stays at the 1 from the
    // first call.
    GameController::instance->sceneComplete = true;
    cam->Shake(0);
    EXPECT_EQ(anim->TriggerCount("MinorShake"), 1) << "no shake after the run";
}

TEST_F(GameUITest, DebugReportsShowOnlyWhileTheDisplayIsOpen) {
    DebugMode* debug = DebugMode::debugMode;
    ASSERT_NE(debug, nullptr);
    debug->DebugBoss(500, 2, 12.5f);
    // The report made while the display was closed is discarded; the same call after opening it
    // fills the lines.
    EXPECT_EQ(debug->bossHp->text, "");
    debug->ShowDebugLog();
    debug->DebugBoss(500, 2, 12.5f);
    EXPECT_EQ(debug->bossHp->text, "Boss Hp: 500");
    EXPECT_EQ(debug->bossDmg->text, "Boss Dmg: 12.5");
    // An unknown mine name is logged as an error.
    debug->DebugMines(4, "Lava");
    EXPECT_TRUE(Log::Contains("Error in DebugMines"));
    debug->ShowDebugLog();
    debug->DebugBossDuration(false);
    Seconds(1);
    debug->DebugBossDuration(true);
    EXPECT_EQ(debug->timer, 0);
}

TEST_F(GameUITest, DebugNumbersPrintInTheirShortestFormWithoutRoundingDigitsAway) {
    DebugMode* debug = DebugMode::debugMode;
    debug->ShowDebugLog();
    // Each text has just enough digits to give back the same float. Printing with six significant
    // digits would turn 1234.567 into 1234.57, and printing too many would expose the inexact
    // binary value of 0.55.
    const struct {
        float value;
        const char* text;
    } cases[] = {{300, "Storm Dmg: 300"},
                 {12.5f, "Storm Dmg: 12.5"},
                 {0.55f, "Storm Dmg: 0.55"},
                 {1234.567f, "Storm Dmg: 1234.567"},
                 {7.3333335f, "Storm Dmg: 7.3333335"}};
    for (const auto& c : cases) {
        debug->DebugStorm(c.value);
        EXPECT_EQ(debug->stormDmg->text, c.text);
    }
}
}  // namespace
