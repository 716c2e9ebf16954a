/*
 * Holds one potion and applies it on a tap. EquipItem stores the record, shows its icon and
 * derives contents from its name; UseItem acts on contents, then empties the slot. isEmpty is what
 * Inventory reads to find room, so it must change together with the icon and the record.
 */
#include "player/InventSlot.h"

#include "game/GameController.h"
#include "platform/ui/Image.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"

void InventSlot::Start() {
    Component::Start();
    gameController = GameController::instance;
    if (gameController) player = gameController->player;
    if (player) {
        lazerGun = player->GetComponent<LazerGun>();
        traits = player->GetComponent<Traits>();
    }
    gulpColor = Color::FromBytes(0, 255, 207);
}

void InventSlot::EquipItem(const Item& item) { UpdateSlot(item); }

void InventSlot::UpdateSlot(const Item& item) {
    // Only the address is kept, so the record must outlive its stay in the slot.
    slotItem = &item;
    if (auto* image = GetComponent<Image>()) image->sprite = item.itemIcon;
    isEmpty = false;
    if (item.name == "HealthPotion")
        contents = Contents::healthPotion;
    else if (item.name == "PowerPotion")
        contents = Contents::powerPotion;
    else
        contents = Contents::empty;
}

void InventSlot::ClearSlot() {
    // Refuses to clear while a potion is still held, so a caller must set contents to empty first.
    if (contents != Contents::empty) return;
    if (auto* image = GetComponent<Image>()) image->sprite = empty;
    isEmpty = true;
    slotItem = nullptr;
}

void InventSlot::Gulp() const {
    if (player) player->ShowFloatingText("Gulp", 0, 1, gulpColor, 18, 1);
}

void InventSlot::UseItem() {
    if (!player) return;
    auto* stats = player->GetComponent<PlayerStatistics>();
    const int amount = slotItem ? slotItem->amount : 0;
    switch (contents) {
        case Contents::empty:
            return;
        case Contents::powerPotion:
            // Leaving here, before anything is counted, keeps the potion in the slot when the gun
            // is already full.
            if (!lazerGun || lazerGun->ammo >= lazerGun->maxAmmo) return;
            if (stats) stats->PotionsUsed();
            if (traits) traits->PowerPotCount();
            if (player->AmILucky("Increased Ammo!")) {
                // A lucky power potion fills the gun whatever its amount, since GivePower caps at
                // maxAmmo.
                lazerGun->GivePower(lazerGun->maxAmmo);
            } else {
                Gulp();
                lazerGun->GivePower(amount);
            }
            break;
        case Contents::healthPotion:
            if (player->currentHealth >= player->maxHealth) return;
            if (stats) stats->PotionsUsed();
            if (player->AmILucky("Increased Healing!")) {
                // Amount is a percentage of maximum health, and luck adds half: 20 with a maximum
                // of 200 heals 60 here and 40 below.
                player->Heal(static_cast<float>(amount) * 1.5f * player->maxHealth / 100);
            } else {
                Gulp();
                player->Heal(player->maxHealth * static_cast<float>(amount) / 100);
            }
            break;
        default:
            ClearSlot();
            return;
    }
    contents = Contents::empty;
    ClearSlot();
}
