#pragma once
#include "game/PoolReset.h"
#include "platform/core/Scene.h"

class Animator;
class CameraController;
class Collider;
class GhostMode;
class Player;
class Rigidbody;

// The snot man: comes up on the player from behind and latches onto its back. While
// latched it bites every 1.5 s for a tenth of the player's maximum health and weighs
// the player down. A fast dive, ghost mode or enough hits from anything else shake it
// off. It is solid only behind the player; ahead of it, within reach, it fades.
class SnotManEdit : public Component, public PoolReset {
public:
    Ref<Player> player;
    Ref<GhostMode> ghostMode;
    Ref<CameraController> camController;
    Ref<Collider> myCol;
    Ref<Animator> myAnim;
    Ref<Rigidbody> myRb;
    Vector2 playerPosition{};  // the player's x never changes, so x is the player's x
    bool latched = false;
    float playerVelocity = 0;
    float velocityDrop = -18;
    bool recentlyReleased = false;
    int maxHits = 0;  // scene
    int hits = 0;
    bool hit = false;
    bool inRange = false;
    float distance = 0;
    bool fade = false;
    float damage = 0;     // one bite before the difficulty
    float biteBreak = 0;  // scene: the wait before the first bite; counts only while latched

    void ResetSnotMan();
    void ResetFromPool() override { ResetSnotMan(); }

    // After the flight controls, which restore the player's weight each frame: the
    // latched snot man's extra weight must come after that to reach the physics.
    int ExecutionOrder() const override { return 10; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* col) override;
    void OnTriggerExit(Collider* col) override;

private:
    float Damage() const;
    void LetGo();
};
