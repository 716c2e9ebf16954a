/*
 * Each occasion either takes its outcome at once or shows an advertisement. For game over, revive
 * and leaving the credits, the outcome then waits for the result callback. The counter lives in
 * the preferences as well as in adCounter, so the count carries on from one scene or session to
 * the next.
 */
#include "frontend/Ads.h"

#include "frontend/GameUI.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "progression/Pilot.h"
#include "progression/RunState.h"
#include "progression/StoredKeys.h"

namespace {
void CheatDeath() {
    if (Pilot* pilot = RunState::inScene ? RunState::inScene->GetPilot() : nullptr)
        pilot->ActivateCheatDeath();
}
}  // namespace

void Ads::Start() {
    Component::Start();
    adCounter = Prefs::GetInt(StoredKeys::AdCounter, 0);
    // A negative count would stretch the wait: from -5 with untilAd 3, eight occasions would pass
    // instead of three.
    if (adCounter < 0) {
        Log::Write("AdCounter held " + std::to_string(adCounter) + "; counting from 0");
        adCounter = 0;
    }
}

void Ads::Update() {
    Component::Update();
    // Unscaled time keeps this wait moving while the game's time scale is 0.
    request.Watch(Time::UnscaledDeltaTime());
}

// With untilAd 3 and a count of 0, three occasions pass and store 1, 2 and 3. The fourth returns
// false and leaves the reset to the caller.
bool Ads::PassWithoutAd() {
    if (adCounter < untilAd) {
        ++adCounter;
        Prefs::SetInt(StoredKeys::AdCounter, adCounter);
        return true;
    }
    return false;
}

void Ads::ShowPauseAd() {
    if (!gameUi) return;
    // The refusals come before PassWithoutAd, so a press that opens nothing isn't counted.
    GameObject* cheatDeath = gameUi->CheckCheatDeathPanel();
    GameObject* options = gameUi->CheckOptionsMenu();
    if ((cheatDeath && cheatDeath->ActiveSelf()) || (options && options->ActiveSelf()) ||
        gameUi->OptionsLocked())
        return;
    // Once the run is over, or while an advertisement plays, there is nothing to pause.
    const RunState* game = RunState::inScene;
    if ((game && game->sceneComplete) || AdShowing()) return;
    if (!PassWithoutAd()) {
        AdService::Current().Show("video");
        ResetAdCounter();
    }
    gameUi->Options();
}

void Ads::ShowGameOverAd() {
    // Taps go on while the advertisement plays; the first one is the one that counts.
    if (AdShowing()) return;
    if (PassWithoutAd()) {
        if (gameUi) gameUi->GameOver();
        return;
    }
    request.Show(this, "video", [this](ShowResult sr) { RestartLevel(sr); });
    ResetAdCounter();
}

void Ads::ShowReviveAd() {
    if (AdShowing()) return;
    if (PassWithoutAd()) {
        CheatDeath();
        return;
    }
    request.Show(this, "video", [this](ShowResult sr) { Revive(sr); });
    ResetAdCounter();
}

void Ads::ShowLevelCompletedAd() {
    if (AdShowing()) return;
    request.Show(this, "rewardedVideo", [this](ShowResult sr) { MainMenu(sr); });
    ResetAdCounter();
}

void Ads::ResetAdCounter() {
    adCounter = 0;
    Prefs::SetInt(StoredKeys::AdCounter, 0);
}

// The result is ignored: the game-over step follows even if the advertisement was skipped or
// failed.
void Ads::RestartLevel(ShowResult) {
    if (gameUi) gameUi->GameOver();
}

void Ads::MainMenu(ShowResult) {
    if (RunState* game = RunState::inScene) game->LoadMainMenu();
}

void Ads::Revive(ShowResult sr) {
    // Only a finished advertisement earns the revive; any other result restarts instead.
    if (sr == ShowResult::Finished) {
        CheatDeath();
        return;
    }
    if (gameUi) gameUi->Restart();
    Log::Debug("We've accessed the Revive else statement");
}
