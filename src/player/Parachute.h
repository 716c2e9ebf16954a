#pragma once
#include <vector>

#include "platform/core/Scene.h"

class Animator;
class BoxCollider;
class CameraController;

// The air-drop crate. Released by the player's air-drop ability, it drops in from
// above the right half of the view and drifts with the wind, always passing over the
// pilot low enough to be caught; touched while on screen, it breaks open, drops one
// random loot item and flies back up for the next release.
class Parachute : public Component {
public:
    Ref<Animator> myAnim;  // the crate's: triggers "CrateBroken" and "Reset"
    Ref<CameraController> camController;
    std::vector<Prefab> lootPrefab;  // scene: one is dropped, chosen at random
    Ref<GameObject> crate;           // scene: the crate itself, a child
    Ref<BoxCollider> boxCollider;
    Vector2 size{};
    Vector2 startPos{};
    Vector2 target{};
    bool release = false;  // set by the air-drop ability
    bool lootDropped = false;
    bool positionPicked = false;
    float windDirection = 0.1f;
    float fallingSpeed = 0.5f;
    float upSpeed = 4.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    float LowestEntry(Vector2 view) const;
    void FlyBack();
    void ResetCrate();
    void DropLoot();
};
