#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Scene.h"

class GameController;
class LazerGun;
class Player;
class Traits;
struct Item;

// One potion slot on the HUD (on the slot's image, with a "Full" trigger on its
// animator). Tapping it drinks what it holds; a potion that would do nothing stays.
class InventSlot : public Component {
public:
    enum class Contents : std::int32_t { empty = 0, healthPotion = 1, powerPotion = 2 };

    Ref<GameController> gameController;
    Ref<Player> player;
    Ref<LazerGun> lazerGun;
    Ref<Traits> traits;
    const Item* slotItem = nullptr;
    Contents contents = Contents::empty;
    Color gulpColor{};
    std::string empty;    // scene: the empty-slot picture
    bool isEmpty = true;  // scene

    void EquipItem(const Item& item);
    void UseItem();

protected:
    void Start() override;

private:
    void UpdateSlot(const Item& item);
    void ClearSlot();
    void Gulp() const;
};
