/*
 * Adds up the run's score and carries the high score along with it. Each frame of running stage
 * time goes through AddScore, as do other points, so the difficulty factor and the high score
 * check apply to both. Start loads the stored record that the run is measured against, and
 * SaveHighScore writes it back only when it was beaten.
 */
#include "progression/ScoreController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/PlayerName.h"
#include "progression/RunState.h"
#include "progression/StageClock.h"
#include "progression/StoredKeys.h"

namespace {
// Scores show as whole numbers.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

void ScoreController::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    newHighScore = false;
}

void ScoreController::Start() {
    Component::Start();
    gameController = RunState::inScene;
    LoadHighScore();
}

void ScoreController::Update() {
    Component::Update();
    if (playMode && playMode->startTimer) AddScore(pointsPerSecond * Time::DeltaTime());
}

void ScoreController::AddScore(float amount) {
    // Once the scene is complete the score is frozen, for time and for other points alike.
    if (gameController && gameController->sceneComplete) return;
    // Without a controller the lowest factor applies. Ten points become 7.5 at difficulty 0, 10 at
    // 1, 12.5 at 2 and 15 at 3.
    const int difficulty = gameController ? gameController->gameDifficulty : 0;
    switch (difficulty) {
        case 0:
            amount *= 0.75f;
            break;
        case 1:
            break;
        case 2:
            amount *= 1.25f;
            break;
        case 3:
            amount *= 1.5f;
            break;
        default:
            break;
    }
    score += amount;
    if (score > highScore) {
        highScore = score;
        // Only the display is rounded, 7.6 showing as 8; the sum keeps its fraction.
        if (highScoreText) highScoreText->SetText(Whole(highScore));
        newHighScore = true;
    }
    if (scoreText) scoreText->SetText(Whole(score));
}

float ScoreController::TimeToScore() const { return pointsPerSecond * Time::DeltaTime(); }

void ScoreController::LoadHighScore() {
    highScore = Prefs::GetFloat(StoredKeys::HighScore, 0);
    if (highScoreText) highScoreText->SetText(Whole(highScore));
}

void ScoreController::SaveHighScore() {
    const float stored = Prefs::GetFloat(StoredKeys::HighScore, 0);
    // An equal score writes nothing, so the earlier holder's name stays.
    if (highScore > stored) {
        Prefs::SetFloat(StoredKeys::HighScore, highScore);
        // The name entered on the home page, cleaned as the difficulty settings keep it.
        const std::string name = PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName));
        Prefs::SetString(StoredKeys::HighScoreName, name);
    }
}
