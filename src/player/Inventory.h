#pragma once
#include <vector>

#include "platform/core/Scene.h"

class GameController;
class InventSlot;
struct Item;

// The player's three potion slots. Loot goes into the first empty slot; with all
// three full, a potion is drunk at once instead. A free potion owed from the home
// page is placed when the play scene starts.
class Inventory : public Component, public SingleInstance<Inventory> {
public:
    Ref<GameController> gameController;
    static constexpr int maxSlots = 3;
    bool inventoryFull = false;
    std::vector<const Item*> freePotion;         // scene
    std::vector<Ref<InventSlot>> inventorySlot;  // scene: in screen order

    bool CheckInventoryFull() const { return inventoryFull; }
    void Loot(const Item& item);
    // A slot's button: drinks its potion.
    void UseItem(InventSlot* slot);

protected:
    void Awake() override;
    void Start() override;

private:
    void CheckInventorySpace();
};
