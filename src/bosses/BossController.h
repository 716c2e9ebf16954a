#pragma once
#include <string>
#include <vector>

#include "frontend/BossFight.h"
#include "platform/core/Scene.h"

class AudioController;
class Bosses;
class GameController;
class GameUI;

// Boss sequencing: which boss comes next, bringing it in at its entry point when the
// stage flow asks, with the announcement, the voice, the health panel and the music;
// and, when it dies, moving the list on and completing the level after the last one.
// Campaign runs take the list in order, once; endless runs cycle it.
class BossController : public BossFight, public SingleInstance<BossController> {
public:
    Ref<GameController> gameController;
    Ref<AudioController> audio;
    Ref<GameUI> gameUi;                           // scene
    std::vector<Ref<GameObject>> bossEntryPoint;  // scene: indexed as the bosses' entries
    int bosses = 0;                               // index of the final boss in the list
    int bossCount = 0;
    std::vector<Ref<Bosses>> bossList;  // scene: in order of appearance
    Ref<GameObject> bossUi;             // scene: bool "BossActive"

    // What the run has seen: the bosses beaten, in order, and how long each fight took.
    std::vector<std::string> bossesKilled;
    std::vector<double> bossFightSeconds;

    bool CheckBossActive() const { return bossActive; }
    const std::vector<Ref<GameObject>>& MoveToBossEntryPoint() const { return bossEntryPoint; }
    // The boss in play, or null between bosses.
    Bosses* CurrentBoss() const;

    void SpawnBoss() override;
    void RemoveFromList();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetBossPositions(GameObject* cBoss);
    void ShowLevelComplete();
    void StopMusic();
    Routine MusicDelay();
    void SetPanel(bool active);
    // Drops list entries that name no boss, with a log line, so the list holds real bosses only.
    void CleanList();

    Ref<Bosses> current;
    bool reportedEmpty = false;
    bool spawned = false;  // `current` was set by SpawnBoss, so a null one is a boss gone
    double fightStartedAt = 0;
};
