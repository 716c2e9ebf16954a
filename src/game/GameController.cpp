/*
 * Holds the run's flags and carries the run from start to end screen. An ending runs the
 * achievement checks if the level was won, schedules its end screen, then stops recording and
 * saves the score. The delayed step sets levelComplete or gameOver, and only then does a tap in
 * Update lead onwards. Other code steers the run through these shared flags, such as gamePaused
 * and sceneComplete.
 */
#include "game/GameController.h"

#include <string>

#include "frontend/Ads.h"
#include "frontend/AudioController.h"
#include "frontend/GameUI.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "progression/Pilot.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "progression/StoredKeys.h"

void GameController::Awake() {
    Component::Awake();
    // If registration is refused, inScene is left alone and no settings are read.
    if (!RegisterInstance(this)) return;
    inScene = this;
    campaignMode = CampaignChosen(true);
    gameDifficulty = Prefs::GetInt(StoredKeys::GameDifficulty, 0);
}

void GameController::Start() {
    Component::Start();
    InIt();
}

void GameController::InIt() {
    achievementUnlocked = false;
    playerReady = false;
    gamePaused = false;
    gameOver = false;
    levelComplete = false;
    sceneComplete = false;
    // Difficulties 2 and 3, Hard and Brutal, turn the specials on.
    specialsEnabled = gameDifficulty > 1;
}

void GameController::Update() {
    Component::Update();
    if (gameOver && Input::TapDown()) {
        if (ads) ads->ShowGameOverAd();
    } else if (levelComplete && Input::TapDown()) {
        LoadMainMenu();
    }
    AudioController* audio = AudioController::instance;
    // The time scale is written every frame from gamePaused, so pausing means setting that flag; a
    // scale set elsewhere is overwritten here.
    if (gamePaused) {
        if (audio) audio->PauseMusic(true);
        Time::SetTimeScale(0);
    } else {
        if (audio) audio->PauseMusic(false);
        Time::SetTimeScale(1);
    }
}

bool GameController::CampaignChosen(bool report) {
    const int endless = Prefs::GetInt(StoredKeys::EndlessMode, 0);
    if (report && endless != 0 && endless != 1)
        Log::Write("Unknown EndlessMode " + std::to_string(endless) + ", playing the campaign");
    // Everything but 1 means the campaign: a stored 2 plays it too, and is logged when report is
    // set.
    return endless != 1;
}

void GameController::PlayerInPosition() { playerReady = true; }

Vector3 GameController::TrackPlayerPosition() const {
    const Pilot* pilot = GetPilot();
    return pilot ? pilot->Position() : Vector3{};
}

void GameController::AchievementUnlocked() { achievementUnlocked = true; }

// The order matters: the checks may set achievementUnlocked, the flag then picks the ending, and
// StopRecording clears it. Stopping any earlier would lose the announcement.
void GameController::ShowLevelComplete() {
    IronMan();
    const char* modeKey = nullptr;
    switch (gameDifficulty) {
        case 0:
            modeKey = StoredKeys::EasyModeComplete;
            break;
        case 1:
            modeKey = StoredKeys::NormalModeComplete;
            break;
        case 2:
            modeKey = StoredKeys::HardModeComplete;
            break;
        case 3:
            modeKey = StoredKeys::BrutalModeComplete;
            break;
        default:
            Log::Write("Error on game mode display");
            break;
    }
    // Only the first win at a difficulty counts as an achievement; later wins find the key already
    // set.
    if (modeKey && Prefs::GetInt(modeKey, 0) == 0) {
        Prefs::SetInt(modeKey, 1);
        achievementUnlocked = true;
    }
    // A win on Easy skips these checks, so it can only earn the mode key above and progress in
    // IronMan.
    if (gameDifficulty >= 1) {
        if (Pilot* pilot = GetPilot()) pilot->PoisonCount();
        FlawlessVictory();
        SharpShooter();
    }
    if (achievementUnlocked)
        StartRoutine(Unlocked());
    else
        Invoke([this] { LevelComplete(); }, 3);
    StopRecording();
    if (ScoreController::instance) ScoreController::instance->SaveHighScore();
}

void GameController::IronMan() {
    // A run without a hit is required; with no pilot present the run counts as not hit.
    if (Prefs::GetInt(StoredKeys::IronMan, 0) == 1 || (GetPilot() && GetPilot()->WasHit())) return;
    switch (gameDifficulty) {
        case 2:
            Prefs::SetInt(StoredKeys::IronManHard, 1);
            break;
        case 1:
            Prefs::SetInt(StoredKeys::IronManNormal, 1);
            break;
        case 0:
            Prefs::SetInt(StoredKeys::IronManEasy, 1);
            break;
        default:
            break;  // Brutal has no key of its own
    }
    // The three keys add up over separate runs: with Easy and Normal already stored, an unhurt win
    // on Hard completes the set and announces it once.
    if (Prefs::GetInt(StoredKeys::IronManEasy, 0) == 1 && Prefs::GetInt(StoredKeys::IronManNormal, 0) == 1 &&
        Prefs::GetInt(StoredKeys::IronManHard, 0) == 1) {
        Prefs::SetInt(StoredKeys::IronMan, 1);
        achievementUnlocked = true;
    }
}

void GameController::FlawlessVictory() {
    if (GetPilot() && GetPilot()->WasHit()) return;
    // A first unhurt win on Brutal can set both this key and the general one below.
    if (gameDifficulty >= 3 && Prefs::GetInt(StoredKeys::BrutalFlawless, 0) == 0) {
        Prefs::SetInt(StoredKeys::BrutalFlawless, 1);
        achievementUnlocked = true;
    }
    if (Prefs::GetInt(StoredKeys::Flawless, 0) == 0) {
        Prefs::SetInt(StoredKeys::Flawless, 1);
        achievementUnlocked = true;
    }
}

void GameController::SharpShooter() {
    // Unlike the checks for hits, this one gives nothing when there is no pilot.
    if (Prefs::GetInt(StoredKeys::SharpShooter, 0) == 1 || !GetPilot()) return;
    PlayerStatistics* stats = GetPilot()->Statistics();
    // Exactly 90 is enough.
    if (stats && stats->SharpShooter() >= 90) {
        Prefs::SetInt(StoredKeys::SharpShooter, 1);
        achievementUnlocked = true;
    }
}

// No checks run on a loss, so only an achievement earned during the run changes the ending.
void GameController::ShowGameOver() {
    if (achievementUnlocked)
        StartRoutine(UnlockedGameOver());
    else
        Invoke([this] { GameOver(); }, 3);
    StopRecording();
    if (ScoreController::instance) ScoreController::instance->SaveHighScore();
}

void GameController::StopRecording() {
    if (Pilot* pilot = GetPilot())
        if (PlayerStatistics* stats = pilot->Statistics()) stats->SaveStatistics();
    // This flag silences camera shakes and the fire key, while clearing playerReady below halts
    // the stage clock in both modes.
    sceneComplete = true;
    achievementUnlocked = false;
    playerReady = false;
}

// Waits 2 seconds with the message and 1 more after clearing it, matching the 3 seconds of the
// ending without an achievement.
Routine GameController::Unlocked() {
    if (ui) ui->StartRoutine(ui->ShowMsg("Achievement Unlocked!"));
    co_await Wait(2);
    if (ui) ui->StartRoutine(ui->ShowMsg(""));
    Invoke([this] { LevelComplete(); }, 1);
}

Routine GameController::UnlockedGameOver() {
    if (ui) ui->StartRoutine(ui->ShowMsg("Achievement Unlocked!"));
    co_await Wait(2);
    if (ui) ui->StartRoutine(ui->ShowMsg(""));
    Invoke([this] { GameOver(); }, 1);
}

void GameController::LevelComplete() {
    // The score was already saved when the run ended, seconds before this is asked.
    const bool newHigh = ScoreController::instance && ScoreController::instance->NewHighScore();
    if (AudioController::instance)
        AudioController::instance->PlayAudioAnnouncements(newHigh ? "Highscore" : "Congratulations");
    if (ui) ui->ShowGameText("LevelCompleteText");
    // From here a tap leads to the main menu; taps during the delay before it did nothing.
    levelComplete = true;
    if (ui) ui->ShowNewHighScore();
    if (gameDifficulty >= 2 && ui) ui->ShowCreditReel();
}

void GameController::GameOver() {
    if (AudioController::instance) AudioController::instance->PlayAudioAnnouncements("GameOver");
    if (ui) ui->ShowGameText("GameOverText");
    gameOver = true;
    if (ui) ui->ShowNewHighScore();
}

void GameController::LoadMainMenu() {
    if (ui) ui->StartPage();
}

void GameController::Restart() {
    if (ui) ui->Restart();
}
