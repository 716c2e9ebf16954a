#pragma once
#include <vector>

#include "platform/core/Scene.h"

class Animator;
class Collider;
class GameUI;
class Player;
class SpriteRenderer;
class Traits;

// The ghost ability: for 7 seconds nothing can touch the player (its colliders are
// off), its sprites vanish and a ghost costume shows; the 90-second cooldown runs
// from the moment it is switched on.
class GhostMode : public Component {
public:
    Ref<Player> player;
    Ref<Traits> traits;
    Ref<GameUI> gameUi;
    Ref<Animator> ghostTrigger;                      // scene: the ghost button's, bools "OnCD" and "Ghost"
    std::vector<Ref<Collider>> playerColliders;      // scene
    std::vector<Ref<SpriteRenderer>> playerSprites;  // scene
    float fullAlpha = 1;
    Ref<GameObject> ghostCostume;  // scene
    bool ghostOnCd = false;
    float actualGhostTimer = 90;
    float ghostTimer = 90;
    float duration = 7;
    bool ghostModeOn = false;

    // The ghost button's action.
    void GhostModeON();

protected:
    void Awake() override;
    void Update() override;

private:
    void SetGhostly(bool ghostly);
};
