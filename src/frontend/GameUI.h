#pragma once
#include <string>
#include <string_view>

#include "frontend/BaseUI.h"

class RunState;
class AudioController;
class Text;
class Animator;
class Ads;

// The play scene's screen layer: stage, mode, boss board, countdown, messages, ability
// cooldowns, death timer, and the pause, cheat-death, end and credits panels with the
// scene changes their buttons make.
class GameUI : public BaseUI {
public:
    Ref<RunState> gameController;
    Ref<AudioController> audioController;
    Ref<Text> airDropCDText, flockCDText, ghostCDText;
    Color activeColor{0.3f, 1, 1, 1};  // scene
    Color onCdColor{1, 1, 1, 0.6f};    // scene
    Ref<Text> countDown;
    Ref<Animator> countDownAnim;
    Ref<GameObject> deathTimerPanel;
    Ref<Text> deathTimerText;
    float halfWay = 0, urgent = 0;
    Ref<GameObject> messageBoard;
    Ref<Text> messageBoardMessage;
    Ref<GameObject> stagePanel;
    Ref<GameObject> optionsMenu;
    bool optionsLocked = false;
    Ref<GameObject> optionsButton;
    Ref<GameObject> cheatDeathPanel;
    Ref<GameObject> gameOverText, levelCompleteText;
    Ref<GameObject> bossUi;
    Ref<Text> newHighScoreText;
    Ref<Text> gameModeText;
    Ref<Text> stageText;
    Ref<Text> showMsgText;
    float msgShow = 2;
    bool msgShowing = false;
    Ref<GameObject> creditsPanel;
    float creditReelDelay = 4;  // scene
    bool creditsShown = false;
    Ref<Ads> ads;  // scene: the pause goes through its advertisement rationing

    GameObject* CheckOptionsMenu() const { return optionsMenu.Get(); }
    bool OptionsLocked() const { return optionsLocked; }
    GameObject* CheckCheatDeathPanel() const { return cheatDeathPanel.Get(); }

    void ShowStage(bool boss, int stage);
    void MessageBoard(bool showBoard, float bossDue);
    void StagePanel(bool showPanel);
    void DisplayGameMode();
    void DeathTimer(float timer);
    void StartCountDown(float val);
    void AirDropCd(std::string_view text);
    void FlockCd(std::string_view text);
    void GhostCd(std::string_view text);
    void GhostDuration(std::string_view text);
    void ShowMessage(std::string text);
    void AnnounceBoss(std::string bossName);
    Routine ShowMsg(std::string text);
    Routine BossAnnouncement(std::string bossName);
    Routine CountDown(float val);

    // The pause button and the pause key: the pause advertisement rationing, then the
    // pause menu (refused while another panel is up or the run is over).
    void PauseButton();
    void PauseGame();
    void UnPauseGame();
    void Options();
    void ExitOptions();
    void CheatDeathPanel();
    void CloseCheatDeathPanel();
    void ShowGameText(std::string_view text);
    void ShowNewHighScore();
    void ShowCreditReel();
    void ClearScreen();
    void Restart();
    void GameOver();
    void StartPage();

protected:
    void Awake() override;
    void Start() override;

private:
    Routine CreditsReel();
    Routine Message(std::string text, Color color);

    // The board's and the panel's animators, asked every frame: found once, kept while they live.
    Ref<Animator> messageBoardAnim, stagePanelAnim;
};
