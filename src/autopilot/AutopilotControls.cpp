/*
 * Decides when to press the fire control, a potion slot or an ability button, from the threats,
 * aims and danger the pilot already holds for this frame. Each method checks its own minimum gap
 * and `Busy`, then queues at most one tap through `TapObject` or `TapWidget`. The gap restarts
 * only when a tap was really queued, so a covered or hidden button can be tried again next frame.
 */
#include "autopilot/Autopilot.h"

#include <cmath>

#include "autopilot/AutopilotValues.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/GhostMode.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"

using namespace AutopilotValues;

// The HUD's controls besides flight: the fire control, the potion slots, the ability buttons.
void Autopilot::Shoot(Player& player, double now) {
    auto* gun = Part(player, gunPart);
    if (!gun || !gun->weaponUp || gun->Ammo() <= 0 || now - lastFire < kFireGap || Busy()) return;
    const GameObject* muzzle = gun->projectileExitPoint.Get();
    const Vector3 m = muzzle ? muzzle->transform.Position() : player.gameObject->transform.Position();
    bool fire = false;
    if (bossFight) {
        // Bewitched mines first; the rest of the gun for the boss, keeping a few for the next mine.
        fire = mineTarget && std::abs(mineAim.y - m.y) < 0.4f;
        if (!fire) fire = haveAim && std::abs(bossAim.y - m.y) < 0.9f && (!mineTarget || gun->Ammo() > 3);
    }
    // During a boss fight this runs only with no aim, no mine target and no mindbender. Three
    // shots or fewer are kept back.
    if (!fire && (!bossFight || (!haveAim && !mineTarget && !mindbender)) && gun->Ammo() > 3) {
        // Between bosses, or against a boss bolts cannot hurt: clear a mine that sits in the way.
        for (const Threat& t : threats) {
            if (t.band || t.bounds.center.x < m.x + 1 || t.bounds.center.x > m.x + 14) continue;
            // Distance over 16 gives the seconds until the meeting, used to lead the target
            // vertically: 8 units ahead is 0.5 s, so a threat sinking at 1 is aimed at 0.5 lower.
            const float flight = (t.bounds.center.x - m.x) / 16.0f;
            const float ty = t.bounds.center.y + t.velocity.y * flight;
            if (std::abs(ty - m.y) < 0.4f) fire = true;
        }
    }
    if (fire && TapObject("FireButton", now)) lastFire = now;
}

void Autopilot::Drink(Player& player, double now) {
    Inventory* inventory = Inventory::instance;
    if (!inventory || now - lastPotion < 1.0 || Busy()) return;
    auto* gun = Part(player, gunPart);
    const float health = player.CurrentHealth(), maxHealth = player.MaxHealth();
    for (const Ref<InventSlot>& slot : inventory->inventorySlot) {
        if (!slot || !slot->slotItem) continue;
        const int amount = slot->slotItem->amount;
        bool want = false;
        if (slot->contents == InventSlot::Contents::healthPotion) {
            // The amount is a percentage of full health and must fit without waste. With a maximum
            // of 100 and an amount of 30, health must be 70 or less, and also below 60 unless
            // poisoned.
            want = health <= maxHealth * (1 - amount / 100.0f) &&
                   (health < maxHealth * 0.6f || player.IsPoisoned());
        } else if (slot->contents == InventSlot::Contents::powerPotion && gun) {
            // Tolerates one unit of waste: with a maximum of 10 and 2 left, an amount of 9 is
            // drunk but 10 is not.
            want = bossFight && gun->Ammo() <= 2 && gun->Ammo() + amount <= gun->MaxAmmo() + 1;
        }
        if (want && TapWidget(slot->gameObject->GetComponentInParent<Button>(), now)) {
            lastPotion = now;
            return;
        }
    }
}

void Autopilot::UseAbilities(Player& player, double now) {
    if (now - lastAbility < 2.0 || Busy()) return;
    // A missing, hidden or empty cooldown text counts as ready.
    auto ready = [this](Named name) -> GameObject* {
        GameObject* o = named[name];
        if (!Visible(o)) return nullptr;
        // The cooldown shows as a number on the button.
        if (GameObject* cd = o->FindChild("CDText"))
            if (auto* t = cd->GetComponent<Text>(); t && Visible(cd) && !t->text.empty()) return nullptr;
        return o;
    };
    auto press = [&](GameObject* o) {
        if (o && TapWidget(o->GetComponent<Widget>(), now)) {
            lastAbility = now;
            return true;
        }
        return false;
    };
    auto* ghost = Part(player, ghostPart);
    const bool ghostOn = ghost && ghost->ghostModeOn;
    // A press that cannot be queued falls through to the next ability, so the order here is the
    // priority. The two-second gap is shared by the three.
    if (!ghostOn && (diving || danger > 40) && press(ready(GhostButton))) return;
    if (bossFight && press(ready(FlockButton))) return;
    Inventory* inventory = Inventory::instance;
    const bool room = inventory && !inventory->CheckInventoryFull();
    if (room && press(ready(AirDropButton))) return;
}
