/*
 * Runs the home page from stored preferences to the start of a run. Awake fills the fields from
 * the store, starts the repeating cloud spawn and checks the network; Start then shows the first
 * panel. Tabs are a list of panels with one made active at a time, and the current tab is read
 * back from them rather than kept in a number. StartGame is the single way into a run, also after
 * the potion advertisement, and stores the choices before it loads the scene. Resets wait in
 * confirmAction until the player answers.
 */
#include "frontend/HomePageUI.h"

#include <cmath>

#include "frontend/AudioController.h"
#include "frontend/Spawner.h"
#include "frontend/StatPoints.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/services/Network.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/PlayerName.h"
#include "progression/StoredKeys.h"

namespace {
// NameMissing compares against both prompts, so changing how a prompt is stored or shown must keep
// that test in step.
constexpr const char* kNamePrompt = "Name Req";
constexpr const char* kFreshPrompt = "Name Required";

void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// A real in its shortest general form: 100 as "100", 37.5 as "37.5".
std::string Shortest(float v) { return NumberText::Shortest(v); }

// A stored difficulty, 0 to 3; anything else is reported and read as Normal.
int StoredDifficulty() {
    // A missing key is a normal first run and gives 1 without a log line. The -1 fallback below is
    // outside the range on purpose, so it would be reported rather than pass for a real choice.
    if (!Prefs::HasKey(StoredKeys::GameDifficulty)) return 1;
    const int d = Prefs::GetInt(StoredKeys::GameDifficulty, -1);
    if (d >= 0 && d <= 3) return d;
    Log::Write("Stored GameDifficulty is not 0 to 3; Normal selected");
    return 1;
}
}  // namespace

void HomePageUI::Awake() {
    BaseUI::Awake();
    LoadPreviousSettings();
    // The first spawn comes at once, with delay 0, and then one every cloudPeriod seconds.
    InvokeRepeating([this] { LoadScene(); }, 0, cloudPeriod);
    CheckNetwork();
}

void HomePageUI::Start() {
    BaseUI::Start();
    PlayAudio();
    SetActive(gameTitle, true);
    SetActive(achievementInfoPanel, false);
    SetActive(playerInfoPanel, false);
    SetActive(statStickPanel, false);
    SetActive(loadingScene, false);
    SetActive(confirmPanel, false);
    for (const Ref<GameObject>& p : panels) SetActive(p, false);
    // Set directly rather than through OpenTab, which would play the button click as the page
    // appears.
    if (!panels.empty()) SetActive(panels[0], true);
}

void HomePageUI::Update() {
    BaseUI::Update();
    // Fed unscaled time, so the wait on an advertisement does not depend on the game's time scale.
    freePotionAd.Watch(Time::UnscaledDeltaTime());
}

void HomePageUI::ShowNamePrompt(const char* prompt) {
    // The prompt is the empty field's placeholder, so typing a name needs no erasing first.
    if (!nameInput) return;
    nameInput->SetTextWithoutNotify("");
    nameInput->placeholder = prompt;
}

void HomePageUI::PlayButton() { OpenTab(1); }
void HomePageUI::OptionsButton() { OpenTab(2); }
void HomePageUI::AchievementsButton() { OpenTab(3); }
void HomePageUI::CloseButton() { OpenTab(0); }
void HomePageUI::HowToButton() { OpenTab(5); }

// Gives the index of the first active panel. With none active, as can be the case when Awake
// checks the network, it gives -1, which callers must not use as an index.
int HomePageUI::ActiveTab() const {
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i] && panels[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

// Switches every panel off and then one on, so exactly one is left whatever was open before. Tab 1
// also brings the player info and stat panels, the title stays for tabs 0 and 1, and the
// achievement info belongs to tab 3. A number outside the list is logged before anything changes.
void HomePageUI::OpenTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(panels.size())) {
        Log::Write("Error: Tab " + std::to_string(tab) + " doesn't exsist");
        return;
    }
    ButtonClickAudio();
    for (const Ref<GameObject>& p : panels) SetActive(p, false);
    SetActive(panels[static_cast<std::size_t>(tab)], true);
    SetActive(gameTitle, tab < 2);
    SetActive(achievementInfoPanel, tab == 3);
    if (tab == 1) {
        SetActive(playerInfoPanel, true);
        SetActive(statStickPanel, true);
        SetActive(informationButton, false);
    } else {
        SetActive(playerInfoPanel, false);
        SetActive(statStickPanel, false);
        // Only the main menu has room for it: on the other pages it would sit on their panels.
        SetActive(informationButton, tab == 0 && internetOn);
    }
}

// True also when there is no name field, which is what lets StartGame read nameInput without a
// null test of its own.
bool HomePageUI::NameMissing() const {
    const std::string text = nameInput ? nameInput->GetText() : std::string();
    // The fresh-install prompt is no name either, and neither is one that cleans to nothing.
    return text.empty() || text == kNamePrompt || text == kFreshPrompt || PlayerName::Clean(text).empty();
}

// The name is asked for before the offer because the advertisement ends in StartGame, which would
// refuse a run without one.
void HomePageUI::OpenFreePotionDialog() {
    if (NameMissing()) {
        ShowNamePrompt(kNamePrompt);
        return;
    }
    OpenTab(4);
}

void HomePageUI::FreePotionAD() {
    // A second press while a request is pending is ignored, so one request leads to one FreePotion
    // call.
    if (freePotionAd.Waiting()) return;
    freePotionAd.Show(this, "video", [this](ShowResult sr) { FreePotion(sr); });
}

// Only Failed withholds the potion; any other result stores it and sets the advertisement counter
// back to 0. The run is started in both cases, and the flag is written first so that it is already
// stored when the scene loads.
void HomePageUI::FreePotion(ShowResult sr) {
    if (sr == ShowResult::Failed) {
        Prefs::SetInt(StoredKeys::FreePotion, 0);
    } else {
        Prefs::SetInt(StoredKeys::AdCounter, 0);
        Prefs::SetInt(StoredKeys::FreePotion, 1);
    }
    StartGame();
}

// Checks everything before it stores anything, so a refused start leaves the saved choices as they
// were. The order after that matters too: name, difficulty, mode and stat points must be in place
// before the scene changes.
void HomePageUI::StartGame() {
    // The name field is on the play set-up: staying there lets the player see why the run did not start.
    if (NameMissing()) {
        ShowNamePrompt(kNamePrompt);
        return;
    }
    // The play button is off without network; nothing else may start a run either.
    if (!internetOn) {
        Log::Debug("No network: the run cannot start");
        // The main menu is opened first, then the notice is shown over it, so the player is not
        // left on the play set-up without a reason.
        OpenTab(0);
        SetActive(noInternetPanel, true);
        return;
    }
    ButtonClickAudio();
    Prefs::SetString(StoredKeys::PlayerName, PlayerName::Clean(nameInput->GetText()));
    // Without a dropdown the difficulty falls back to 1, the same Normal that StoredDifficulty
    // uses.
    Prefs::SetInt(StoredKeys::GameDifficulty, difficultySetting ? difficultySetting->Value() : 1);
    Prefs::SetInt(StoredKeys::EndlessMode, modeSetting && modeSetting->Value() == 1 ? 1 : 0);
    if (AudioController* audio = AudioController::instance) audio->Stop("ThemeSoundTrack");
    if (statStick) statStick->StoreData();
    SetActive(loadingScene, true);
    SceneManager::LoadScene("MainNewSet");
}

void HomePageUI::LoadPreviousSettings() {
    if (highScore) {
        if (Prefs::HasKey(StoredKeys::HighScore)) {
            const float best = Prefs::GetFloat(StoredKeys::HighScore, 0);
            const std::string holder = PlayerName::Clean(Prefs::GetString(StoredKeys::HighScoreName));
            // Rounded to a whole number: a stored 1520.6 shows as 1521.
            highScore->SetText("High Score: " + holder + " " +
                               std::to_string(static_cast<long long>(std::llround(best))));
        } else {
            highScore->SetText("");
        }
    }
    const int difficulty = StoredDifficulty();
    // Set without notifying, so filling in the page does not count as a player's choice. No change
    // handler refreshes the statistics then, which is why they are loaded explicitly at the end.
    if (difficultySetting) difficultySetting->SetValueWithoutNotify(difficulty);
    if (modeSetting)
        modeSetting->SetValueWithoutNotify(Prefs::GetInt(StoredKeys::EndlessMode, 0) == 1 ? 1 : 0);
    if (nameInput) {
        // A stored name of any bytes shows only as its cleaned form.
        const std::string name = PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName));
        if (name.empty())
            ShowNamePrompt(kFreshPrompt);
        else
            nameInput->SetTextWithoutNotify(name);
    }
    LoadPlayerStatistics(difficultySetting ? difficultySetting->Value() : difficulty);
}

// Builds the text from keys made of the difficulty and a stem, with 0 for whatever was never
// stored. It reads the store each time, so it must be called again after a reset or a change of
// difficulty.
void HomePageUI::LoadPlayerStatistics(int val) {
    if (val < 0 || val > 3) {
        Log::Write("No statistics for difficulty " + std::to_string(val));
        return;
    }
    using namespace StoredKeys;
    // Counts are stored as integers and the last two figures as floats. Each must be read by the
    // type it was written with, and ResetStatistics keeps to the same split.
    auto whole = [val](const char* stem) { return std::to_string(Prefs::GetInt(Statistic(val, stem), 0)); };
    auto real = [val](const char* stem) { return Shortest(Prefs::GetFloat(Statistic(val, stem), 0)); };
    if (infoText)
        infoText->SetText(
            "Minions Killed: " + whole(MinionsKilled) + "\nTotal Deaths : " + whole(TotalDeaths) +
            "\nPotions Used : " + whole(PotionsUsed) + "\nBosses Killed : " + whole(BossesKilled) +
            "\nStage Reached : " + whole(HighestStage) + "\nShots Fired : " + real(TotalShotsFired) +
            "\nHighest Crit : " + real(HighestCrit));
    // The title takes its name from the dropdown's options, which may be fewer than four, so val
    // is tested against that list as well.
    if (statisticsTitle && difficultySetting && val < static_cast<int>(difficultySetting->options.size()))
        statisticsTitle->SetText(difficultySetting->options[static_cast<std::size_t>(val)] + " statistics");
}

// Sets internetOn, which StartGame and OpenTab read later without asking the network again; it is
// as fresh as the last call here.
void HomePageUI::CheckNetwork() {
    internetOn = Network::IsReachable();
    SetActive(noInternetPanel, !internetOn);
    for (const Ref<Button>* b : {&playButton, &optionsButton, &achievementButton})
        if (*b) (*b)->interactable = internetOn;
    // "<= 0" admits the main menu and also -1, the state before any panel is active.
    SetActive(informationButton, internetOn && ActiveTab() <= 0);
}

void HomePageUI::PlayAudio() {
    if (AudioController* audio = AudioController::instance) {
        audio->PlayAudioMusic("ThemeSoundTrack", true);
        audio->HomePageAudio();
    }
}

// Loads no scene: it is the repeating step from Awake that spawns one "Clouds" object from the
// pool, or does nothing without a pool.
void HomePageUI::LoadScene() {
    if (Spawner* pool = Spawner::inScene) pool->SpawnFromPool("Clouds");
}

void HomePageUI::ResetHighScore() {
    ButtonClickAudio();
    // The holder's name stays in the store but is not shown, since LoadPreviousSettings reads it
    // only when the score key exists.
    Prefs::DeleteKey(StoredKeys::HighScore);
    if (highScore) highScore->SetText("");
}

void HomePageUI::ResetStatistics() {
    using namespace StoredKeys;
    // Covers all four difficulties, not just the one on show, and writes zeros rather than
    // deleting the keys.
    for (int d = 0; d <= 3; ++d) {
        for (const char* stem : {MinionsKilled, TotalDeaths, PotionsUsed, BossesKilled, HighestStage})
            Prefs::SetInt(Statistic(d, stem), 0);
        for (const char* stem : {TotalShotsFired, HighestCrit}) Prefs::SetFloat(Statistic(d, stem), 0);
    }
    LoadPlayerStatistics(difficultySetting ? difficultySetting->Value() : 1);
}

void HomePageUI::UpdatePlayerPanel(int val) { LoadPlayerStatistics(val); }

// On the potion offer, leaving means going back to the main menu; on any other tab the base class
// handles the exit.
void HomePageUI::ExitApp() {
    if (ActiveTab() == 4) {
        OpenTab(0);
        return;
    }
    BaseUI::ExitApp();
}

// Holds one pending action. Asking again before an answer replaces it, so the answer belongs to
// the question last shown.
void HomePageUI::Ask(const std::string& question, std::function<void()> yes) {
    ButtonClickAudio();
    confirmAction = std::move(yes);
    if (confirmText) confirmText->SetText(question);
    SetActive(confirmPanel, true);
}

void HomePageUI::AskResetHighScore() {
    Ask("Forget the high score?", [this] { ResetHighScore(); });
}

void HomePageUI::AskResetStatistics() {
    Ask("Erase the statistics of every difficulty?", [this] { ResetStatistics(); });
}

void HomePageUI::ConfirmYes() {
    SetActive(confirmPanel, false);
    // Moved out and cleared before it runs: a second press finds nothing to do, and an action that
    // asks a new question would not have its answer erased afterwards.
    std::function<void()> act = std::move(confirmAction);
    confirmAction = nullptr;
    if (act) act();
}

void HomePageUI::ConfirmNo() {
    ButtonClickAudio();
    SetActive(confirmPanel, false);
    // Dropped so that a later ConfirmYes cannot run a reset the player declined.
    confirmAction = nullptr;
}
