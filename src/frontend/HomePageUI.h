#pragma once
#include <functional>
#include <string>
#include <vector>

#include "frontend/BaseUI.h"
#include "platform/services/AdRequest.h"

class StatPoints;
class InputField;
class Dropdown;
class Button;
class Text;

// The home page: the high score, the last run's name and difficulty, the statistics
// of the chosen difficulty, the tabs (0 main menu, 1 play set-up, 2 options,
// 3 achievements, 4 free-potion offer, 5 how to play), the free potion for watching an
// advertisement, the resets, the network check, and the start of a run.
class HomePageUI : public BaseUI {
public:
    Ref<StatPoints> statStick;
    Ref<GameObject> gameTitle;
    std::vector<Ref<GameObject>> panels;
    Ref<GameObject> loadingScene;
    Ref<GameObject> achievementInfoPanel;
    Ref<GameObject> playerInfoPanel;
    Ref<GameObject> statStickPanel;
    Ref<Text> infoText;
    Ref<Text> statisticsTitle;  // scene: names the difficulty whose statistics show
    Ref<Text> highScore;
    Ref<Dropdown> difficultySetting;
    Ref<InputField> nameInput;
    bool internetOn = false;
    Ref<GameObject> noInternetPanel;
    Ref<Button> playButton, optionsButton, achievementButton;
    Ref<GameObject> informationButton;
    Ref<Dropdown> modeSetting;     // scene: 0 the campaign, 1 Endless
    float cloudPeriod = 10;        // scene
    Ref<GameObject> confirmPanel;  // scene: asks before a reset erases anything
    Ref<Text> confirmText;         // scene

    void PlayButton();
    void OptionsButton();
    void AchievementsButton();
    void CloseButton();
    void HowToButton();
    void OpenFreePotionDialog();
    void FreePotionAD();
    void StartGame();
    void ResetHighScore();
    void ResetStatistics();
    void UpdatePlayerPanel(int val);
    void ExitApp() override;

    // The reset buttons: each asks once before it erases.
    void AskResetHighScore();
    void AskResetStatistics();
    void ConfirmYes();
    void ConfirmNo();

    void OpenTab(int tab);
    void LoadPreviousSettings();
    void LoadPlayerStatistics(int val);
    void CheckNetwork();
    void PlayAudio();
    void LoadScene();
    void FreePotion(ShowResult sr);

    // The tab on show, -1 before the first.
    int ActiveTab() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool NameMissing() const;
    void ShowNamePrompt(const char* prompt);
    void Ask(const std::string& question, std::function<void()> yes);

    AdRequest freePotionAd;
    std::function<void()> confirmAction;
};
