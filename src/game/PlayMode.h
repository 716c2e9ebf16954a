#pragma once
#include <vector>

#include "platform/core/Scene.h"
#include "progression/StageClock.h"

class GameController;
class StormCaller;
class AudioController;
class GameUI;

// The stage clock of the play scene: times each stage, makes every even stage a
// boss stage, calls storms from stage 3, runs the Brutal death timer, watches the
// moon, sets off fireworks after a won run, and owns the hazard and scenery releases.
class PlayMode : public StageClock {
public:
    // The moon's resting height, where it counts as full. The moon's path rests on it
    // exactly; the check allows two float steps at that height, as heights are reals,
    // and no more: the rising moon's last frame is 7e-6 short and is not full yet.
    static constexpr float fullMoonHeight = 6.92f;
    static constexpr float fullMoonTolerance = 1e-6f;

    Ref<GameController> gameController;
    Ref<StormCaller> storms;  // scene: the storm controller
    Ref<AudioController> audio;
    Ref<GameUI> gameUi;  // scene
    bool campaign = false;
    float time = 0;
    float timeDelay = 0;  // scene
    float stageDuration = 45;
    float bossIn = 0;
    int stageTimeIncrease = 5;
    bool deathTimerOn = false;
    float deathTimer = 0;  // scene
    float deathNuke = 0;
    bool bossInScene = false;
    int stage = 0;
    bool releaseBirds = false;
    bool releaseMines = false;
    bool releaseFlyingBombs = false;
    bool flowerPopulated = false;
    bool releaseSnotMan = false;
    Ref<GameObject> moon;  // scene
    bool moonFull = false;
    float fullMoon = fullMoonHeight;
    Vector2 moonPos{};
    bool showMoonMessage = false;
    std::vector<Prefab> fireworkPrefab;  // scene
    float fireworkDelay = 0;             // scene: the first value
    int fireworkCount = 0;               // scene
    bool durationIncreased = false;

    int CurrentStage() const { return stage; }
    bool MoonFull() const { return moonFull; }
    void NextStage();

    // For the run report: game-clock seconds from the start of play at which each stage began.
    const std::vector<double>& StageStarts() const { return stageStarts; }

protected:
    void Start() override;
    void Update() override;
    virtual void InIt();

    float BossDue();
    void SpawnBoss();
    void LevelTimer();

    void ReleaseMines();
    void ReleaseFlyingBomb();
    void ReleaseSnotMan();
    void ReleaseBirds();
    void SpawnFlowers();
    void LoadObjectsIntoScene();

private:
    void StageTimer();
    void DeathTimer();
    void FullMoon();
    void FireWorks();
    void Boom();
    Vector2 ScreenPosition() const;
    void SpawnClouds();
    void NoteStageStart();

    Routine SpawnFloatingMines();
    Routine SpawnFlyingBomb();
    Routine SpawnSnotMan();
    Routine SpawnBirds();
    Routine Flowers();

    double playStartedAt = -1;
    std::vector<double> stageStarts;
};
