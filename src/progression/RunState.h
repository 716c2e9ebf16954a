#pragma once
#include "platform/core/Scene.h"

class Pilot;

// The run in play: ready, paused, ended (game over or level complete), the mode and
// difficulty, the world scroll speed and the hazard repeat rate, and the pilot. The
// game controller is the one that keeps it; it is declared here, below the game,
// because the score, the statistics, the screens and the save file read it too.
class RunState : public Component {
public:
    // The play scene's game controller, from its creation step until it is destroyed.
    static inline RunState* inScene = nullptr;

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

    bool PlayerReady() const { return playerReady; }
    bool CampaignMode() const { return campaignMode; }
    bool CheckGameOver() const { return gameOver; }
    bool CheckLevelComplete() const { return levelComplete; }
    bool CheckSceneComplete() const { return sceneComplete; }
    bool SpecialsEnabled() const { return specialsEnabled; }
    float GetScrollSpeed() const { return scrollSpeed; }
    void SetScrollSpeed(float speed) { scrollSpeed = speed; }
    int GameDifficulty() const { return gameDifficulty; }

    // The player of this run; null when there is none or it is gone.
    virtual Pilot* GetPilot() const = 0;
    virtual void LoadMainMenu() = 0;

    ~RunState() override {
        if (inScene == this) inScene = nullptr;
    }
};
