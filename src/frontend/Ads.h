#pragma once
#include "platform/core/Scene.h"
#include "platform/services/AdRequest.h"

class GameUI;

// The play scene's advertisement occasions. Pausing, the game-over tap and the revive
// share one stored counter: an occasion passes without an advertisement until the
// counter reaches `untilAd`, and the next one shows "video" and starts the count again.
// Leaving the credits always shows "rewardedVideo" and goes home. A revive is the
// pilot's cheat-death trait.
class Ads : public Component {
public:
    Ref<GameUI> gameUi;  // scene
    int untilAd = 3;     // scene
    int adCounter = 0;

    int UntilAd() const { return untilAd; }
    int AdCounter() const { return adCounter; }

    void ShowPauseAd();
    void ShowGameOverAd();
    void ShowReviveAd();
    void ShowLevelCompletedAd();
    void ResetAdCounter();

    void RestartLevel(ShowResult sr);
    void MainMenu(ShowResult sr);
    void Revive(ShowResult sr);

    // An advertisement of this scene is on screen or its result is still due.
    bool AdShowing() const { return request.Waiting(); }

protected:
    void Start() override;
    void Update() override;

private:
    // Counts the occasion and says whether it passes without an advertisement.
    bool PassWithoutAd();

    AdRequest request;
};
