#pragma once
#include "platform/core/Scene.h"
#include "progression/RunState.h"

class CameraController;
class Pilot;
class Player;
class GameUI;
class Ads;

// The play scene's keeper of the run state: it turns the pause into the time scale, runs
// the end-of-run sequences and the achievement checks, and turns the first tap on an end
// screen into what comes next.
class GameController : public RunState, public SingleInstance<GameController> {
public:
    // Scene references.
    Ref<CameraController> camController;
    Ref<Player> player;
    Ref<GameUI> ui;
    Ref<Ads> ads;

    CameraController* GetCamController() const { return camController.Get(); }
    Player* GetPlayer() const { return player.Get(); }
    Pilot* GetPilot() const override { return player ? playerAsPilot : nullptr; }
    // The scene hands over the player once: the characters above the game see it as the
    // Player, the run and its screens as the Pilot.
    template <class P>
    void SetPlayer(P* p) {
        player = p;
        playerAsPilot = p;
    }

    // The mode the player chose on the home page: the campaign unless "EndlessMode" holds 1.
    // The play scene builds its stage flow by it too, so both agree; `report` logs a value
    // that is neither 0 nor 1 (once a run, from the controller).
    static bool CampaignChosen(bool report = false);

    void PlayerInPosition();
    Vector3 TrackPlayerPosition() const;
    void AchievementUnlocked();
    void ShowLevelComplete();
    void ShowGameOver();
    void LoadMainMenu() override;
    void Restart();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Pilot* playerAsPilot = nullptr;  // valid while `player` is

    void InIt();
    void IronMan();
    void FlawlessVictory();
    void SharpShooter();
    void StopRecording();
    void LevelComplete();
    void GameOver();
    Routine Unlocked();
    Routine UnlockedGameOver();
};
