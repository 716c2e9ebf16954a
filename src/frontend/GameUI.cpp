/*
 * Turns calls from the running game into changes on the play scene's screen, through scene
 * references that are nearly all tested for null before use, so an unassigned widget is skipped.
 * Per-frame calls such as the stage label and boss board set state outright, while countdown,
 * messages and credits run as routines that wait between steps. Pausing is a flag on the run
 * state: opening the options or cheat-death panel sets it, and closing either clears it. Which
 * panels are active doubles as state, since several methods ask that before they act. Awake puts
 * the panels in their opening state, and Start finds the run and audio controllers.
 */
#include "frontend/GameUI.h"

#include <cmath>
#include <cstdio>

#include "frontend/Ads.h"
#include "frontend/AudioController.h"
#include "frontend/BossFight.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "progression/Pilot.h"
#include "progression/PlayerStatistics.h"
#include "progression/RunState.h"
#include "progression/ScoreController.h"

namespace {
void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}
bool IsActive(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
Animator* AnimatorOf(const Ref<GameObject>& o) {
    return o ? o->GetComponentInChildren<Animator>(true) : nullptr;
}
// The caller owns the cache and passes the one that belongs to this object. The search through the
// children runs only while the cache is empty, so an object without an animator is searched again
// on each call and gives null.
Animator* CachedAnimatorOf(const Ref<GameObject>& o, Ref<Animator>& cache) {
    if (!cache) cache = AnimatorOf(o);
    return cache.Get();
}
// Rounds to the nearest whole number, halves away from zero: 1234.5 gives "1235". The wide integer
// keeps large scores from overflowing an int.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

void GameUI::Awake() {
    BaseUI::Awake();
    SetActive(optionsMenu, false);
    SetActive(cheatDeathPanel, false);
    SetActive(gameOverText, false);
    SetActive(levelCompleteText, false);
    SetActive(creditsPanel, false);
    SetActive(optionsButton, true);
    // The flags are reset together with the panels they describe. A msgShowing left true would
    // make Message drop every later text.
    msgShowing = false;
    optionsLocked = false;
    creditsShown = false;
}

void GameUI::Start() {
    BaseUI::Start();
    // Fetched before DisplayGameMode below, which returns without writing anything while
    // gameController is null.
    gameController = RunState::inScene;
    audioController = AudioController::instance;
    if (countDown) countDownAnim = countDown->GetComponent<Animator>();
    if (audioController) audioController->StopAllMusic();
    DisplayGameMode();
}

void GameUI::ShowStage(bool boss, int stage) {
    if (!stageText) return;
    // Built in a fixed buffer: this runs every frame.
    char buf[32];
    // The longest result, a negative ten-digit stage with the boss suffix, is 24 characters and
    // fits; snprintf would cut a longer one rather than overrun.
    std::snprintf(buf, sizeof buf, boss ? "Stage %d (Boss)" : "Stage %d", stage);
    stageText->SetText(buf);
}

// Slides the board in or out through the animator's bool, and writes text only while the board is
// shown. With bossDue 12.6 it reads "BOSS IN 13 SECONDS"; from anything below 1, such as 0.9, it
// reads "Boss Engaged!", so a count of zero never appears.
void GameUI::MessageBoard(bool showBoard, float bossDue) {
    if (Animator* a = CachedAnimatorOf(messageBoard, messageBoardAnim)) a->SetBool("MessageBoard", showBoard);
    if (!showBoard || !messageBoardMessage) return;
    if (bossDue >= 1) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "BOSS IN %lld SECONDS", static_cast<long long>(std::llround(bossDue)));
        messageBoardMessage->SetText(buf);
    } else {
        messageBoardMessage->SetText("Boss Engaged!");
    }
}

void GameUI::StagePanel(bool showPanel) {
    // The banner names a fight under way: it goes as soon as the boss is beaten.
    if (const BossFight* bosses = BossFight::inScene; bosses && !bosses->bossActive) showPanel = false;
    // showPanel may have been overruled just above. With no BossFight in the scene, the caller's
    // value stands.
    if (Animator* a = CachedAnimatorOf(stagePanel, stagePanelAnim)) a->SetBool("StagePanel", showPanel);
}

void GameUI::DisplayGameMode() {
    if (!gameController) return;
    static constexpr const char* kNames[] = {"Easy", "Normal", "Hard", "Brutal"};
    // Checked before it indexes the four names. The check comes before the campaign test, so a bad
    // difficulty leaves the text unchanged in Endless too.
    const int d = gameController->gameDifficulty;
    if (d < 0 || d > 3) {
        Log::Write("Error on game mode display");
        return;
    }
    if (gameModeText) gameModeText->SetText(gameController->campaignMode ? kNames[d] : "Endless");
}

// Shows the time left, with a colour that depends on how much of the starting time remains. The
// first call's timer sets the scale: from 120, halfWay is 60 and urgent 30, so 90 is faint, 45
// stronger, 20 stronger still and 8 red. Later calls must not move those marks, and the panel
// being active is what tells them the timer has already begun.
void GameUI::DeathTimer(float timer) {
    // The two end texts are tested as well because ShowGameText hides the timer panel when it
    // shows one; without them the next call would bring the panel back and take new marks.
    if (!IsActive(deathTimerPanel) && !IsActive(levelCompleteText) && !IsActive(gameOverText)) {
        halfWay = timer * 0.5f;
        urgent = timer * 0.25f;
        SetActive(deathTimerPanel, true);
    }
    if (!deathTimerText) return;
    // Rounded down, so a second shows until it has fully passed: 125.7 gives 2 minutes and 5
    // seconds, shown as "02:05".
    const int minutes = static_cast<int>(std::floor(timer / 60));
    const int seconds = static_cast<int>(std::floor(timer - static_cast<float>(minutes) * 60));
    // Dark ink creeping in over the light sky: faint but legible at first, solid red at the end.
    Color c;
    if (timer > halfWay)
        c = {0.08f, 0.1f, 0.2f, 0.35f};
    else if (urgent < timer && timer <= halfWay)
        c = {0.08f, 0.1f, 0.2f, 0.55f};
    else if (10 < timer && timer < urgent)
        c = {0.08f, 0.1f, 0.2f, 0.8f};
    else
        c = {0.75f, 0.05f, 0.05f, 1};
    deathTimerText->SetColor(c);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    deathTimerText->SetText(buf);
}

void GameUI::StartCountDown(float val) { StartRoutine(CountDown(val)); }

// Splits val into three equal waits, so 3 gives one second each to "Ready..", "Set.." and "GO!",
// and then triggers the closing animation. playerReady is tested only once, at the start: a player
// who becomes ready midway does not stop the count.
Routine GameUI::CountDown(float val) {
    if (gameController && gameController->playerReady) co_return;
    if (countDown) countDown->SetText("Ready..");
    if (audioController) audioController->PlayAudioAnnouncements("Ready");
    co_await Wait(val / 3);
    if (countDown) countDown->SetText("Set..");
    if (audioController) audioController->PlayAudioAnnouncements("Set");
    co_await Wait(val / 3);
    if (countDown) countDown->SetText("GO!");
    if (audioController) audioController->PlayAudioAnnouncements("Go");
    co_await Wait(val / 3);
    if (countDownAnim) countDownAnim->SetTrigger("OnEnd");
}

void GameUI::AirDropCd(std::string_view text) {
    if (airDropCDText) airDropCDText->SetText(text);
}

void GameUI::FlockCd(std::string_view text) {
    if (flockCDText) flockCDText->SetText(text);
}

// Shares one text with GhostDuration. The colour is the only sign of whether the number is the
// cooldown or the time the ability still runs, so each method sets its colour on every call.
void GameUI::GhostCd(std::string_view text) {
    if (!ghostCDText) return;
    ghostCDText->SetColor(onCdColor);
    ghostCDText->SetText(text);
}

void GameUI::GhostDuration(std::string_view text) {
    if (!ghostCDText) return;
    ghostCDText->SetColor(activeColor);
    ghostCDText->SetText(text);
}

void GameUI::ShowMessage(std::string text) { StartRoutine(ShowMsg(std::move(text))); }

void GameUI::AnnounceBoss(std::string bossName) { StartRoutine(BossAnnouncement(std::move(bossName))); }

// Not a coroutine itself: it hands back the routine made by Message, as BossAnnouncement does, so
// both kinds of text share the one msgShowing guard and a boss name can be dropped while a message
// shows.
Routine GameUI::ShowMsg(std::string text) { return Message(std::move(text), Color::Yellow()); }

Routine GameUI::BossAnnouncement(std::string bossName) { return Message(std::move(bossName), Color::Red()); }

// Takes its text by value, because the coroutine outlives the call that started it and a reference
// could dangle.
Routine GameUI::Message(std::string text, Color color) {
    // One message at a time: a new one while another shows is dropped, never queued.
    if (msgShowing) co_return;
    // Raised before the wait and lowered only after the text is cleared. Stopping the routine in
    // between would leave it raised and block later messages.
    msgShowing = true;
    if (showMsgText) {
        showMsgText->SetColor(color);
        showMsgText->SetText(text);
    }
    co_await Wait(msgShow);
    if (showMsgText) showMsgText->SetText("");
    msgShowing = false;
}

void GameUI::PauseButton() {
    if (ads) ads->ShowPauseAd();
}

// Statistics are saved first, and each link from run to pilot to statistics may be null. A missing
// pilot skips the save but not the pause.
void GameUI::PauseGame() {
    if (Pilot* pilot = gameController ? gameController->GetPilot() : nullptr)
        if (PlayerStatistics* stats = pilot->Statistics()) stats->SaveStatistics();
    if (gameController) gameController->gamePaused = true;
}

void GameUI::UnPauseGame() {
    if (gameController) gameController->gamePaused = false;
}

void GameUI::Options() {
    // Leaves before the click and the pause, so a repeated press while either panel is up does
    // nothing at all.
    if (IsActive(cheatDeathPanel) || IsActive(optionsMenu)) return;
    ButtonClickAudio();
    PauseGame();
    SetActive(optionsMenu, true);
}

void GameUI::ExitOptions() {
    // The run stays paused under an advertisement, whatever key or button asks to resume.
    if (AdService::Current().IsShowing()) return;
    ButtonClickAudio();
    if (gameController) gameController->gamePaused = false;
    SetActive(optionsMenu, false);
}

void GameUI::CheatDeathPanel() {
    PauseGame();
    SetActive(cheatDeathPanel, true);
}

void GameUI::CloseCheatDeathPanel() {
    if (gameController) gameController->gamePaused = false;
    SetActive(cheatDeathPanel, false);
}

// The end texts replace the death timer, while "BossUi" leaves it alone. The names are matched
// exactly; any other is logged and changes nothing.
void GameUI::ShowGameText(std::string_view text) {
    if (text == "GameOverText") {
        SetActive(deathTimerPanel, false);
        SetActive(gameOverText, true);
    } else if (text == "LevelCompleteText") {
        SetActive(deathTimerPanel, false);
        SetActive(levelCompleteText, true);
    } else if (text == "BossUi") {
        SetActive(bossUi, true);
    } else {
        Log::Write("Error: That panel doesn't exsist");
    }
}

// Writes an empty text when there is no new record, so a line from an earlier call cannot linger.
void GameUI::ShowNewHighScore() {
    if (!newHighScoreText) return;
    ScoreController* score = ScoreController::instance;
    if (score && score->NewHighScore())
        newHighScoreText->SetText("New High Score! : " + Whole(score->HighScore()));
    else
        newHighScoreText->SetText("");
}

void GameUI::ShowCreditReel() { StartRoutine(CreditsReel()); }

Routine GameUI::CreditsReel() {
    co_await Wait(creditReelDelay);
    ClearScreen();
    if (creditsShown) co_await NextFrame();
    optionsLocked = true;
    co_await Wait(0.5f);
    SetActive(creditsPanel, true);
    creditsShown = true;
}

// Hides the end texts and the options button to make room for the credits; CreditsReel calls it
// before showing its panel.
void GameUI::ClearScreen() {
    SetActive(gameOverText, false);
    SetActive(levelCompleteText, false);
    if (newHighScoreText) newHighScoreText->SetText("");
    SetActive(optionsButton, false);
}

// Clears the pause and stops the music before the load, then loads the scene that is already
// active, which starts the run afresh.
void GameUI::Restart() {
    ButtonClickAudio();
    if (gameController) gameController->gamePaused = false;
    if (audioController) audioController->StopAllMusic();
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

void GameUI::GameOver() { SceneManager::LoadScene(SceneManager::ActiveSceneIndex()); }

void GameUI::StartPage() {
    ButtonClickAudio();
    if (gameController) gameController->gamePaused = false;
    if (audioController) audioController->StopAllMusic();
    SceneManager::LoadScene("StartPage");
}
