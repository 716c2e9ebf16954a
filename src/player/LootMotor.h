#pragma once
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

class GameController;
class SpriteRenderer;
struct Item;

// Every piece of loot, from a crate or a boss: shows its item's icon, pulses in place,
// then homes in on the player's loot catcher and goes into the potion inventory.
// Rare ability loot unlocks its ability on its first contact instead.
class LootMotor : public Component {
public:
    Ref<GameController> gameController;
    Ref<GameObject> player;      // the player's loot catcher
    const Item* item = nullptr;  // scene
    std::string itemName;
    Ref<SpriteRenderer> sRend;
    bool nonInventoryItem = false;  // scene: an ability unlock rather than a potion
    float modifier = 0;             // scene: homing smoothness
    Vector2 velocity{};
    bool isFollowing = false;
    int pulse = 0;  // scene: pulses before homing starts

    // One pulse; the template's pulse animation calls it.
    void IsFollowing();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Unlock(const char* key, const char* message);
};
