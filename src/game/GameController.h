#pragma once
#include "platform/core/Scene.h"

class CameraController;
class Player;
class GameUI;
class Ads;

// The play scene's run state: ready, paused, ended (game over or level complete),
// the mode and difficulty, the world scroll speed and the hazard repeat rate.
// It turns the pause into the time scale, runs the end-of-run sequences and the
// achievement checks, and turns the first tap on an end screen into what comes next.
class GameController : public Component, public SingleInstance<GameController> {
public:
    // Scene references.
    Ref<CameraController> camController;
    Ref<Player> player;
    Ref<GameUI> ui;
    Ref<Ads> ads;

    bool achievementUnlocked = false;
    bool playerReady = false;
    bool campaignMode = false;
    bool gamePaused = false;
    bool gameOver = false;
    bool levelComplete = false;
    bool sceneComplete = false;
    bool specialsEnabled = false;
    float scrollSpeed = -4;
    float repeatRate = 3;
    int gameDifficulty = 0;
    bool finalBoss = false;

    CameraController* GetCamController() const { return camController.Get(); }
    Player* GetPlayer() const { return player.Get(); }
    bool PlayerReady() const { return playerReady; }
    bool CampaignMode() const { return campaignMode; }
    bool CheckGameOver() const { return gameOver; }
    bool CheckLevelComplete() const { return levelComplete; }
    bool CheckSceneComplete() const { return sceneComplete; }
    bool SpecialsEnabled() const { return specialsEnabled; }
    float GetScrollSpeed() const { return scrollSpeed; }
    void SetScrollSpeed(float speed) { scrollSpeed = speed; }
    int GameDifficulty() const { return gameDifficulty; }

    // The mode the player chose on the home page: the campaign unless "EndlessMode" holds 1.
    // The play scene builds its stage flow by it too, so both agree; `report` logs a value
    // that is neither 0 nor 1 (once a run, from the controller).
    static bool CampaignChosen(bool report = false);

    void PlayerInPosition();
    Vector3 TrackPlayerPosition() const;
    void AchievementUnlocked();
    void ShowLevelComplete();
    void ShowGameOver();
    void LoadMainMenu();
    void Restart();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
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
