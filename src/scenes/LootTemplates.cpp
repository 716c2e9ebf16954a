/*
 * Builds the prefabs for the falling crate and its loot, each a name paired with a function that
 * fits out a root object. The crate's function fills its loot list from CrateLoot, which calls the
 * loot functions at the bottom, and those go through LootPrefab with their own item record and
 * rarity. Item records and animator controllers are function-local statics, made on first call and
 * then shared, so loot can hold a plain pointer to its record.
 */
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Item.h"
#include "player/LootMotor.h"
#include "player/Parachute.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"
#include "scenes/SceneKit.h"
#include "scenes/TemplateArt.h"

// The air-drop crate, the loot that bosses and crates drop, and the potion records.

using namespace HazardValues;
using namespace TemplateArt;

namespace {
Controller CrateLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Crate");
        ctl->AddState("Falling", 2.4f, true)
            .Sprite("crate")
            .Effect(AnimEffect::Rotation(-5, 5, Ease::PingPong));
        ctl->AddState("Broken").Sprite("crate_broken");
        // The crate can break from any state, and NotToSelf stops a repeated trigger from
        // restarting Broken. Reset is the only way back to Falling.
        ctl->AddAnyStateTransition("Broken").When(AnimCondition::Trigger("CrateBroken")).NotToSelf();
        ctl->AddTransition("Broken", "Falling").When(AnimCondition::Trigger("Reset"));
        return ctl;
    }();
    return c;
}

// Each entry is one prefab, so a count of 2 puts the same loot in the list twice and a count of 0
// leaves it out.
std::vector<Prefab> CrateLoot() {
    std::vector<Prefab> loot;
    for (int i = 0; i < crateHealthPotions; ++i) loot.push_back(HazardTemplates::HealthPotionLoot());
    for (int i = 0; i < cratePowerPotions; ++i) loot.push_back(HazardTemplates::PowerPotionLoot());
    for (int i = 0; i < crateRareFlock; ++i) loot.push_back(HazardTemplates::FlockLoot());
    return loot;
}

// Loot pulses in place, and each pulse counts towards homing in.
Controller LootPulse() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("LootPulse");
        // The callback runs at the end of each pulse and drops what IsFollowing returns: the call
        // is made for its effect on the motor.
        ctl->AddState("Pulse", lootPulseSeconds, true)
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.2f, 1.2f, 1}, Ease::PingPong))
            .At(1, [](Animator& a) {
                if (auto* loot = a.GetComponent<LootMotor>()) loot->IsFollowing();
            });
        return ctl;
    }();
    return c;
}

Controller GlowPulse() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("LootGlow");
        // Lasts as long as the state in LootPulse, so glow and icon pulse in step.
        ctl->AddState("Glow", lootPulseSeconds, true).Effect(AnimEffect::Alpha(0.35f, 0.95f, Ease::PingPong));
        return ctl;
    }();
    return c;
}

Prefab LootPrefab(const char* name, const Item& item, bool rare) {
    // Capturing the item by value would leave the loot pointing at a copy inside the function
    // object. The pointer reaches the shared record instead, which must outlive the prefab and all
    // loot made from it.
    const Item* record = &item;
    return {name, [record, rare](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = 0.4f;
                auto* icon = Sprite(&root, record->itemIcon, 41);
                GameObject* glow = root.CreateChild("Glow");
                // Sorted at 40, just behind the icon at 41. The rare flag picks gold here and also
                // marks the loot as a non-inventory item below.
                Sprite(glow, "loot_glow", 40)->color = rare ? Color{1, 0.85f, 0.3f, 1} : Color::White();
                glow->AddComponent<Animator>()->controller = GlowPulse();
                SceneKit::BindLook(glow);
                auto* loot = root.AddComponent<LootMotor>();
                loot->item = record;
                loot->sRend = icon;
                loot->nonInventoryItem = rare;
                loot->modifier = lootModifier;
                loot->pulse = lootPulses;
                // Must sit on the same object as the LootMotor, because the pulse callback looks
                // for the motor there.
                root.AddComponent<Animator>()->controller = LootPulse();
            }};
}

// Abilities have no amount, so they carry 0 where the potions carry theirs.
const Item& ParachuteAbility() {
    static const Item item{"ParachuteAbility", "ParachuteAbility", "loot_parachute", 0};
    return item;
}

const Item& CallFlockAbility() {
    static const Item item{"CallFlockAbility", "CallFlockAbility", "loot_flock", 0};
    return item;
}
}  // namespace

namespace HazardTemplates {
const Item& HealthPotion() {
    static const Item item{"HealthPotion", "HealthPotion", "potion_health", healthPotionAmount};
    return item;
}

const Item& PowerPotion() {
    static const Item item{"PowerPotion", "PowerPotion", "potion_power", powerPotionAmount};
    return item;
}

Prefab AirDropPrefab() {
    return {"AirDrop", [](GameObject& root) {
                root.SetTag("Parachute");
                KinematicBody(root);
                root.AddComponent<BoxCollider>()->size = {1, 1};
                GameObject* canopy = root.CreateChild("Canopy");
                canopy->transform.SetLocalPosition({0, 1.13f, 0});
                Sprite(canopy, "parachute", 15);
                GameObject* crate = root.CreateChild("Crate");
                Sprite(crate, "crate", 16);
                // Animated on the child, so the sway turns the crate while the canopy and the
                // root's collider stay level.
                Animate(crate, CrateLook());
                auto* drop = root.AddComponent<Parachute>();
                drop->crate = crate;
                drop->lootPrefab = CrateLoot();
                drop->fallingSpeed = crateFallingSpeed;
                drop->upSpeed = crateUpSpeed;
            }};
}

Prefab HealthPotionLoot() { return LootPrefab("HealthPotionLoot", HealthPotion(), false); }
Prefab PowerPotionLoot() { return LootPrefab("PowerPotionLoot", PowerPotion(), false); }
Prefab ParachuteLoot() { return LootPrefab("ParachuteLoot", ParachuteAbility(), true); }
Prefab FlockLoot() { return LootPrefab("FlockLoot", CallFlockAbility(), true); }
}  // namespace HazardTemplates
