#pragma once
#include "platform/core/Scene.h"

class RunState;
class StageClock;
class Text;

// The run's score (play time and kills, times the difficulty's factor) and the high
// score with its holder's name in the settings store.
class ScoreController : public Component, public SingleInstance<ScoreController> {
public:
    Ref<RunState> gameController;
    Ref<StageClock> playMode;  // scene: the stage flow
    Ref<Text> scoreText;       // scene
    float score = 0;
    Ref<Text> highScoreText;  // scene
    float highScore = 0;
    bool newHighScore = false;
    float pointsPerSecond = 1;

    float Score() const { return score; }
    void SetScore(float s) { score = s; }
    float HighScore() const { return highScore; }
    bool NewHighScore() const { return newHighScore; }

    void AddScore(float amount);
    float TimeToScore() const;
    void LoadHighScore();
    void SaveHighScore();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
