/*
 * Hands loot to the slots and keeps inventoryFull in step with them. Loot fills the first empty
 * slot in order or, when all are taken, applies the potion directly; both filling and using a slot
 * end in a recount.
 */
#include "player/Inventory.h"

#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/storage/Prefs.h"
#include "player/InventSlot.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"

void Inventory::Awake() {
    Component::Awake();
    // A duplicate stops here, so it cannot use up the stored free potion.
    if (!RegisterInstance(this)) return;
    if (Prefs::GetInt(StoredKeys::FreePotion, 0) == 1 && !freePotion.empty()) {
        const Item* potion =
            freePotion[static_cast<std::size_t>(Random::Range(0, static_cast<int>(freePotion.size())))];
        if (potion) Loot(*potion);
        Prefs::SetInt(StoredKeys::FreePotion, 0);
    }
}

void Inventory::Start() {
    Component::Start();
    gameController = GameController::instance;
}

void Inventory::Loot(const Item& item) {
    for (const Ref<InventSlot>& ref : inventorySlot) {
        InventSlot* slot = ref.Get();
        if (!slot) continue;
        if (slot->isEmpty) {
            slot->EquipItem(item);
            if (auto* anim = slot->GetComponent<Animator>()) anim->SetTrigger("Full");
            CheckInventorySpace();
            return;
        }
        if (inventoryFull) {
            // No room: a potion is drunk on the spot, without the slot's luck or fuss.
            GameController* game = gameController ? gameController.Get() : GameController::instance;
            Player* player = game ? game->player.Get() : nullptr;
            if (item.name == "HealthPotion") {
                if (player) player->Heal(player->maxHealth * static_cast<float>(item.amount) / 100);
                return;
            }
            if (item.name == "PowerPotion") {
                if (auto* gun = player ? player->GetComponent<LazerGun>() : nullptr)
                    gun->GivePower(item.amount);
                return;
            }
        }
    }
}

void Inventory::CheckInventorySpace() {
    int held = 0;
    for (const Ref<InventSlot>& slot : inventorySlot)
        if (slot && !slot->isEmpty) ++held;
    // Full means three held potions; null entries in the list are not counted.
    inventoryFull = held > 2;
}

void Inventory::UseItem(InventSlot* slot) {
    if (gameController && gameController->sceneComplete) return;
    if (!slot) return;
    slot->UseItem();
    // The recount must follow the drink. With a stale full flag and only the second slot emptied,
    // Loot would meet the occupied first slot and drink the new potion instead of storing it.
    CheckInventorySpace();
}
