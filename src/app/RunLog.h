#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Report.h"

class Bosses;
class GameController;
class PlayMode;

// Follows every run the program plays, scene load after scene load: its difficulty,
// the stage it reached, its score and length, and each boss fight. Read after each
// frame; the report's `runs` list comes from here.
class RunLog {
public:
    struct Fight {
        std::string boss;
        double seconds = 0;
        bool killed = false;
    };
    struct Run {
        std::string outcome = "playing";  // "gameOver", "levelComplete", or still "playing"
        int difficulty = 0;
        int stage = 0;
        double score = 0;
        double seconds = 0;  // game time from the scene's start to the run's end
        std::vector<Fight> fights;
        int BossesKilled() const;
        double BossFightSeconds() const;
    };

    // After each frame.
    void Update();
    const std::vector<Run>& Runs() const { return runs; }
    // The first run has ended and its end screen is up (after the credits on Hard and Brutal).
    bool FirstRunDone() const { return firstRunDone; }
    std::vector<Report> ToReports() const;

private:
    Ref<GameController> game;
    Ref<Bosses> fightBoss;
    Ref<PlayMode> flow;
    std::vector<Run> runs;
    bool open = false;  // the last run is still being played
    bool fighting = false;
    double sceneStart = 0;
    bool firstRunDone = false;
};
