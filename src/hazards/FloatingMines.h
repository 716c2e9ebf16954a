#pragma once
#include <string>

#include "game/PoolReset.h"
#include "platform/core/Scene.h"

class Animator;
class AudioController;
class Bosses;
class CameraController;
class GameController;
class ScrollingObject;

// A floating mine drifting in from the right with the world: it explodes on whatever
// it touches, damaging (spiked) or poisoning (poison) a character. Armour absorbs the
// first projectile hits. A boss spell can manipulate it: it grows, doubles its damage,
// and a shot turns its blast on that boss. Pooled and never deactivated: an exploded
// mine stays where it is, stopped, until a release hands it out again.
class FloatingMines : public Component, public PoolReset {
public:
    Ref<GameController> gameController;
    Ref<AudioController> audio;
    Ref<CameraController> camController;
    Ref<ScrollingObject> scrollingObject;
    Ref<Animator> anim;
    Ref<Bosses> boss;         // the boss whose spell manipulated this mine
    bool upgrade = false;     // the manipulation has doubled `damage`
    std::string boolName;     // scene: the bool that shows the explosion
    int maxArmourPoints = 0;  // scene
    int armourPoints = 0;
    float damage = 0;  // scene
    int points = 10;
    bool isPoison = false;  // scene
    bool isSpike = false;   // scene
    bool isMinion = false;  // scene: a boss's minion mine
    bool hasExploded = false;
    bool onScreen = false;
    Vector2 localScale{1, 1};
    bool manipulated = false;
    float manipulatedSize = 1.5f;
    float size = 1;

    // The base damage, without the difficulty.
    float GetDamage() const { return damage; }
    virtual float Damage() const;
    // The explosion; also when the mine has left the screen.
    virtual void Disable();
    // A release hands it out again: not gone off yet.
    void ResetFromPool() override { hasExploded = false; }
    void Upgrade();
    void Downgrade();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* col) override;

private:
    void Manipulate();
    void CountKill() const;
    // The mine's own collider, looked up again only when it is gone.
    Collider* OwnCollider();
    Ref<Collider> ownCollider;
};
