#pragma once
#include "platform/core/Scene.h"

class Airship;
class Player;
class SpriteRenderer;

// The Blimp's rocket sight: it slides along a fixed line on the left of the screen to
// the player's height, locks on when it gets there (or when its search time runs
// out), and calls in a rocket strike where it stands 3 s later. Then it searches again.
class Crosshair : public Component {
public:
    Ref<Player> player;
    Ref<Airship> airship;
    Prefab explosionPrefab;         // scene: the strike
    Color lockOnColor{1, 0, 0, 1};  // scene
    bool playerLocked = false;
    float playerSearchTimer = 6;
    float launchTimer = 3;
    float launchSoundDelay = 0.5f;
    bool rocketFired = false;
    float moveSpeed = 3;  // scene: search speed, world units per second
    bool enraged = false;

    static constexpr float kLineX = -4;  // the world x of the line the sight slides on

    float SearchTimer() const { return playerSearchTimer; }
    bool RocketFired() const { return rocketFired; }
    void Enraged() { enraged = true; }

protected:
    void Start() override;
    void Update() override;

private:
    void FindPlayer();
    Routine Fire();
    void LockedOn();
    void PlayerSearch();
    void SetColor(Color c);
};
