#include "scenes/HazardTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/ObjectPooler.h"
#include "game/ScrollingObject.h"
#include "hazards/Bird.h"
#include "hazards/Explosion.h"
#include "hazards/Flock.h"
#include "hazards/FlyingBomb.h"
#include "hazards/PoisonMine.h"
#include "hazards/SnotManEdit.h"
#include "hazards/SpikedMine.h"
#include "hazards/StormController.h"
#include "hazards/StormStrike.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LootMotor.h"
#include "player/Parachute.h"
#include "scenes/HazardValues.h"
#include "scenes/PlayRig.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneKit.h"

using namespace HazardValues;

namespace {
using Controller = std::shared_ptr<AnimatorController>;

// The art's own size in world units (100 view-box units to the unit), so a state can
// swap a mine for its explosion without stretching either.
Vector2 NativeSize(std::string_view sprite) {
    if (sprite.starts_with("mine_")) return {1.1f, 1.1f};
    if (sprite.starts_with("explosion_")) return {2, 2};
    if (sprite == "flying_bomb") return {1.3f, 0.8f};
    if (sprite == "poison_cloud") return {2.2f, 1.8f};
    if (sprite == "bird") return {0.9f, 0.7f};
    if (sprite == "flock_bird") return {0.8f, 0.64f};
    if (sprite == "snot_man") return {1.1f, 1.3f};
    if (sprite == "storm_cloud") return {4, 2.1f};
    if (sprite == "lightning") return {1.5f, 8};
    if (sprite == "crate") return {1, 1};
    if (sprite == "crate_broken") return {1.2f, 1};
    if (sprite == "parachute") return {1.6f, 1.3f};
    if (sprite == "loot_glow") return {1.2f, 1.2f};
    if (sprite.starts_with("potion_")) return {0.6f, 0.77f};
    if (sprite.starts_with("loot_")) return {0.9f, 0.9f};
    return {1, 1};
}

SpriteRenderer* Sprite(GameObject* o, std::string_view sprite, int order) {
    return SceneKit::AddSprite(o, sprite, NativeSize(sprite), "Foreground", order);
}

// Binds the animator to the object's sprite, sizing each sprite a state shows.
Animator* Animate(GameObject* o, Controller controller) {
    auto* anim = o->AddComponent<Animator>();
    anim->controller = std::move(controller);
    auto* sprite = o->GetComponent<SpriteRenderer>();
    anim->SetLook({[sprite](std::string_view name) {
                       sprite->sprite = name;
                       sprite->size = NativeSize(name);
                   },
                   [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
    return anim;
}

Rigidbody* KinematicBody(GameObject& o) {
    auto* body = o.AddComponent<Rigidbody>();
    body->bodyType = RigidbodyType::Kinematic;
    body->gravityScale = 0;
    return body;
}

// Template events reach child objects by name.
void SetChildActive(Animator& a, const char* child, bool active) {
    if (GameObject* c = a.gameObject->FindChild(child)) c->SetActive(active);
}

// ---- Mines ----------------------------------------------------------------------------------

// One look for both kinds: "IsPoison" picks the art, "ArmourPoints" the brass ring,
// "HasExploded" the blast (a fireball, or a poison cloud), after which nothing shows
// until the mine is released again.
Controller MineLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Mine");
        auto drift = [&](const char* name, const char* sprite, bool armoured) {
            ctl->AddState(name, 3, true)
                .Sprite(sprite)
                .Effect(AnimEffect::Rotation(-10, 10, Ease::PingPong))
                .At(0, [armoured](Animator& a) { SetChildActive(a, "Armour", armoured); });
        };
        drift("Spiked", "mine_spiked", false);
        drift("SpikedArmoured", "mine_spiked", true);
        drift("Poison", "mine_poison", false);
        drift("PoisonArmoured", "mine_poison", true);
        ctl->AddState("SpikeBlast", 0.6f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.55f, 0.55f, 1}, {1.1f, 1.1f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.6f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.6f, 1))
            .At(0, [](Animator& a) { SetChildActive(a, "Armour", false); });
        ctl->AddState("PoisonBlast", 1.1f)
            .Sprite("poison_cloud")
            .Effect(AnimEffect::Scale({0.35f, 0.35f, 1}, {1, 1, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(0.95f, 0.95f).Between(0, 0.45f))
            .Effect(AnimEffect::Alpha(0.95f, 0).Between(0.45f, 1))
            .At(0, [](Animator& a) { SetChildActive(a, "Armour", false); });

        ctl->AddAnyStateTransition("PoisonBlast")
            .When(AnimCondition::Bool("HasExploded", true))
            .When(AnimCondition::Bool("IsPoison", true))
            .NotToSelf();
        ctl->AddAnyStateTransition("SpikeBlast")
            .When(AnimCondition::Bool("HasExploded", true))
            .When(AnimCondition::Bool("IsPoison", false))
            .NotToSelf();
        ctl->AddTransition("SpikeBlast", "Spiked").When(AnimCondition::Bool("HasExploded", false));
        ctl->AddTransition("PoisonBlast", "Poison").When(AnimCondition::Bool("HasExploded", false));
        ctl->AddTransition("Spiked", "Poison").When(AnimCondition::Bool("IsPoison", true));
        for (auto [bare, armoured] :
             {std::pair{"Spiked", "SpikedArmoured"}, std::pair{"Poison", "PoisonArmoured"}}) {
            ctl->AddTransition(bare, armoured)
                .When(AnimCondition::Int("ArmourPoints", AnimCompare::Greater, 0));
            ctl->AddTransition(armoured, bare).When(AnimCondition::Int("ArmourPoints", AnimCompare::Less, 1));
        }
        return ctl;
    }();
    return c;
}

// A pooled drifter of the world: tagged "Hazard" (the pool starts it off the right
// edge, and other mines, the flock and the player know it by that), moved by the
// world's scroll, its art on a child so that a boss spell can grow the mine itself.
template <class Kind>
Kind* HazardRoot(GameObject& root) {
    root.SetTag("Hazard");
    KinematicBody(root);
    root.AddComponent<ScrollingObject>();
    auto* mine = root.AddComponent<Kind>();
    mine->boolName = "HasExploded";
    mine->points = minePoints;
    return mine;
}

Prefab MineTemplate(const char* name, bool poison, int armour) {
    return {name, [poison, armour](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = mineRadius;
                FloatingMines* mine = poison ? static_cast<FloatingMines*>(HazardRoot<PoisonMine>(root))
                                             : static_cast<FloatingMines*>(HazardRoot<SpikedMine>(root));
                mine->isPoison = poison;
                mine->isSpike = !poison;
                mine->damage = poison ? poisonMineDamage : spikedMineDamage;
                mine->maxArmourPoints = armour;
                GameObject* look = root.CreateChild("Look");
                Sprite(look, poison ? "mine_poison" : "mine_spiked", 10);
                GameObject* ring = look->CreateChild("Armour");
                Sprite(ring, "mine_armour", 11);
                ring->SetActive(armour > 0);
                Animate(look, MineLook());
            }};
}

// The bomb cruises with a bob, shakes and glows red while it dives, and blows up.
Controller BombLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("FlyingBomb");
        ctl->AddState("Cruise", 1.6f, true)
            .Sprite("flying_bomb")
            .Effect(AnimEffect::Rotation(-4, 4, Ease::PingPong));
        ctl->AddState("Dive", 0.3f, true)
            .Sprite("flying_bomb")
            .Effect(AnimEffect::Shake(0.06f, 0.06f, 30))
            .Effect(AnimEffect::Tint({1, 1, 1, 1}, {1, 0.45f, 0.4f, 1}, Ease::PingPong));
        ctl->AddState("Blast", 0.6f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.6f, 0.6f, 1}, {1.2f, 1.2f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.6f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.6f, 1));
        ctl->AddAnyStateTransition("Blast").When(AnimCondition::Bool("HasExploded", true)).NotToSelf();
        ctl->AddTransition("Blast", "Cruise").When(AnimCondition::Bool("HasExploded", false));
        ctl->AddTransition("Cruise", "Dive").When(AnimCondition::Bool("Diving", true));
        ctl->AddTransition("Dive", "Cruise").When(AnimCondition::Bool("Diving", false));
        return ctl;
    }();
    return c;
}

// ---- Birds, flock, snot man -----------------------------------------------------------------

// Flaps along; dead, it tumbles and fades where it was hit. The hazard bird's flight is
// its scrolling at its own speed, held still by the death state (the bird only stops
// its body once).
Controller BirdLook(bool hazard) {
    auto ctl = std::make_shared<AnimatorController>(hazard ? "Bird" : "FlockBird");
    auto& fly = ctl->AddState("Fly", 0.45f, true)
                    .Effect(AnimEffect::Offset({0, -0.08f, 0}, {0, 0.08f, 0}, Ease::PingPong))
                    .Effect(AnimEffect::Rotation(-7, 7, Ease::PingPong));
    auto& dead = ctl->AddState("Dead", 0.9f)
                     .Effect(AnimEffect::Rotation(0, hazard ? 220.0f : -220.0f, Ease::EaseIn))
                     .Effect(AnimEffect::Scale({1, 1, 1}, {0.6f, 0.6f, 1}))
                     .Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn));
    const char* deadFlag = hazard ? "HasDied" : "IsDead";
    if (hazard) {
        fly.At(0, [](Animator& a) {
            if (auto* s = a.GetComponent<ScrollingObject>()) s->stopMotion = false;
        });
        dead.At(0, [](Animator& a) {
            if (auto* s = a.GetComponent<ScrollingObject>()) s->stopMotion = true;
        });
    }
    ctl->AddAnyStateTransition("Dead").When(AnimCondition::Bool(deadFlag, true)).NotToSelf();
    ctl->AddTransition("Dead", "Fly").When(AnimCondition::Bool(deadFlag, false));
    return ctl;
}

Controller HazardBirdLook() {
    static Controller c = BirdLook(true);
    return c;
}

Controller FlockBirdLook() {
    static Controller c = BirdLook(false);
    return c;
}

// Creeps with a squash; clinging, it jiggles; faded, it is a ghost of itself.
Controller SnotManLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("SnotMan");
        ctl->AddState("Creep", 0.8f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.08f, 0.92f, 1}, Ease::PingPong));
        ctl->AddState("Latched", 0.35f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Scale({1, 1, 1}, {1.12f, 0.9f, 1}, Ease::PingPong))
            .Effect(AnimEffect::Shake(0.04f, 0.04f, 16));
        ctl->AddState("Faded", 0.4f, true)
            .Sprite("snot_man")
            .Effect(AnimEffect::Alpha(0.3f, 0.2f, Ease::PingPong));
        ctl->AddAnyStateTransition("Faded").When(AnimCondition::Bool("Fading", true)).NotToSelf();
        ctl->AddTransition("Faded", "Creep").When(AnimCondition::Bool("Fading", false));
        ctl->AddTransition("Creep", "Latched").When(AnimCondition::Bool("Latch", true));
        ctl->AddTransition("Latched", "Creep").When(AnimCondition::Bool("Latch", false));
        return ctl;
    }();
    return c;
}

// ---- Storm ----------------------------------------------------------------------------------

// The strike: a bolt across the screen between two clouds, flickering as a warning,
// then a flash that hurts; the collider is on only for the flash, and the strike ends
// itself when it has played.
Controller StrikeLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormStrike");
        const float length = strikeWarning + strikeFlash;
        const float flash = strikeWarning / length;
        auto& s = ctl->AddState("Strike", length);
        // Flicker: four faint pulses, then the flash fading out.
        const float step = flash / 4;
        const float levels[] = {0.35f, 0.1f, 0.45f, 0.15f};
        float from = 0;
        for (int i = 0; i < 4; ++i) {
            s.Effect(AnimEffect::Alpha(from, levels[i])
                         .Between(step * static_cast<float>(i), step * static_cast<float>(i + 1)));
            from = levels[i];
        }
        s.Effect(AnimEffect::Alpha(1, 0, Ease::EaseIn).Between(flash, 1));
        s.At(flash, [](Animator& a) {
            if (auto* col = a.GetComponent<BoxCollider>()) col->SetEnabled(true);
            if (GameController* game = GameController::instance)
                if (game->camController) game->camController->Shake(0);
        });
        s.At(1, [](Animator& a) {
            if (auto* col = a.GetComponent<BoxCollider>()) col->SetEnabled(false);
            if (auto* strike = a.GetComponent<StormStrike>()) strike->Disable();
        });
        return ctl;
    }();
    return c;
}

// The flash shakes the strike's look, a child: moving the object that carries the
// collider would end and begin the contact again and hit a pilot twice. Same length as
// the strike, and started with it, so the shake keeps time with the flash.
Controller StrikeShake() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormStrikeShake");
        const float length = strikeWarning + strikeFlash;
        const float flash = strikeWarning / length;
        ctl->AddState("Shake", length)
            .Effect(AnimEffect::Shake(0, 0).Between(0, flash))
            .Effect(AnimEffect::Shake(0.12f, 0, 28, {0, 1, 0}).Between(flash, 1));
        return ctl;
    }();
    return c;
}

Controller CloudGather() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("StormCloud");
        ctl->AddState("Gather", 0.25f).Effect(AnimEffect::Alpha(0, 1, Ease::EaseOut));
        return ctl;
    }();
    return c;
}

StormController* BuildStorm() {
    GameObject* o = Engine::Current().CreateObject("StormController");
    auto* storms = o->AddComponent<StormController>();
    GameObject* strike = o->CreateChild("StormStrike");
    KinematicBody(*strike);
    // The camera measures the view only once the scene wakes; the strike is laid out for
    // the 16:9 view of the scene's half-height (letterboxing keeps the world that size).
    const float w = PlaySceneValues::cameraHalfHeight * 16 / 9;
    auto* box = strike->AddComponent<BoxCollider>();
    box->size = {2 * w + 2, strikeThickness};
    box->SetEnabled(false);
    strike->AddComponent<StormStrike>();
    GameObject* look = strike->CreateChild("Look");
    look->AddComponent<Animator>()->controller = StrikeShake();
    // Four bolts laid end to end across the screen, turned to lie flat: each one's point
    // meets the next one's head, every other one mirrored and set a little lower.
    std::array<SpriteRenderer*, 4> bolts{};
    for (int i = 0; i < 4; ++i) {
        const bool mirrored = i % 2 == 1;
        GameObject* seg = look->CreateChild("Bolt");
        seg->transform.SetLocalPosition({-11.88f + 7.92f * static_cast<float>(i), mirrored ? -0.3f : 0, 0});
        seg->transform.SetLocalRotation(90);
        bolts[static_cast<std::size_t>(i)] = Sprite(seg, "lightning", 30);
        bolts[static_cast<std::size_t>(i)]->flipX = mirrored;
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject* cloud = look->CreateChild(side < 0 ? "CloudLeft" : "CloudRight");
        cloud->transform.SetLocalPosition({side * (w - 0.8f), 0.35f, 0});
        Sprite(cloud, "storm_cloud", 31)->flipX = side > 0;
        cloud->AddComponent<Animator>()->controller = CloudGather();
        SceneKit::BindLook(cloud);
    }
    auto* anim = strike->AddComponent<Animator>();
    anim->controller = StrikeLook();
    anim->SetLook({nullptr,
                   [bolts](Color c) {
                       for (SpriteRenderer* b : bolts) b->color = c;
                   },
                   [] { return Color::White(); }});
    strike->SetActive(false);
    storms->storm = strike;
    return storms;
}

// ---- Air drop and loot ----------------------------------------------------------------------

Controller CrateLook() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("Crate");
        ctl->AddState("Falling", 2.4f, true)
            .Sprite("crate")
            .Effect(AnimEffect::Rotation(-5, 5, Ease::PingPong));
        ctl->AddState("Broken").Sprite("crate_broken");
        ctl->AddAnyStateTransition("Broken").When(AnimCondition::Trigger("CrateBroken")).NotToSelf();
        ctl->AddTransition("Broken", "Falling").When(AnimCondition::Trigger("Reset"));
        return ctl;
    }();
    return c;
}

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
        ctl->AddState("Glow", lootPulseSeconds, true).Effect(AnimEffect::Alpha(0.35f, 0.95f, Ease::PingPong));
        return ctl;
    }();
    return c;
}

Prefab LootPrefab(const char* name, const Item& item, bool rare) {
    const Item* record = &item;
    return {name, [record, rare](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = 0.4f;
                auto* icon = Sprite(&root, record->itemIcon, 41);
                GameObject* glow = root.CreateChild("Glow");
                Sprite(glow, "loot_glow", 40)->color = rare ? Color{1, 0.85f, 0.3f, 1} : Color::White();
                glow->AddComponent<Animator>()->controller = GlowPulse();
                SceneKit::BindLook(glow);
                auto* loot = root.AddComponent<LootMotor>();
                loot->item = record;
                loot->sRend = icon;
                loot->nonInventoryItem = rare;
                loot->modifier = lootModifier;
                loot->pulse = lootPulses;
                root.AddComponent<Animator>()->controller = LootPulse();
            }};
}

const Item& ParachuteAbility() {
    static const Item item{"ParachuteAbility", "ParachuteAbility", "loot_parachute", 0};
    return item;
}

const Item& CallFlockAbility() {
    static const Item item{"CallFlockAbility", "CallFlockAbility", "loot_flock", 0};
    return item;
}

// ---- Potion slots ---------------------------------------------------------------------------

Controller SlotPop() {
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("PotionSlot");
        ctl->AddState("Idle");
        ctl->AddState("Full", 0.3f).Effect(AnimEffect::Scale({1.35f, 1.35f, 1}, {1, 1, 1}, Ease::EaseOut));
        ctl->AddAnyStateTransition("Full").When(AnimCondition::Trigger("Full"));
        ctl->AddTransition("Full", "Idle").WithExitTime();
        return ctl;
    }();
    return c;
}

void BuildInventory(const PlayRig& rig) {
    GameObject* o = Engine::Current().CreateObject("Inventory", rig.canvas);
    auto* inventory = o->AddComponent<Inventory>();
    inventory->freePotion = {&HazardTemplates::HealthPotion(), &HazardTemplates::PowerPotion()};
    if (!rig.canvas) return;
    // Bottom left, between the debug button and the ability buttons on the right; the
    // frame stays and the potion shows over it, in a rect of the flask's proportions.
    for (int i = 0; i < Inventory::maxSlots; ++i) {
        const float x = 104 + 96.0f * static_cast<float>(i);
        GameObject* frame = SceneKit::UiObject(rig.canvas, "InventorySlot" + std::to_string(i + 1), {0, 1},
                                               {x, -14}, {78, 96});
        SceneKit::AddImage(frame, "ui_slot");
        auto* button = frame->AddComponent<Button>();
        GameObject* potion = SceneKit::UiStretch(frame, "Potion", 9, 9, 9, 9);
        SceneKit::AddImage(potion, "ui_slot")->raycastTarget = false;
        auto* slot = potion->AddComponent<InventSlot>();
        slot->empty = "ui_slot";  // the inner frame: an empty slot reads as a recess
        slot->isEmpty = true;
        potion->AddComponent<Animator>()->controller = SlotPop();
        inventory->inventorySlot.emplace_back(slot);
        button->onClick.AddListener([inventory = Ref(inventory), slot = Ref(slot)] {
            if (inventory && slot) inventory->UseItem(slot.Get());
        });
    }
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

Prefab PoisonMinePrefab() { return MineTemplate("PoisonMine", true, 0); }
Prefab SpikedMinePrefab() { return MineTemplate("SpikedMine", false, 0); }
Prefab ArmouredMinePrefab() { return MineTemplate("ArmouredMine", false, mineArmour); }

Prefab FlyingBombPrefab() {
    return {"FlyingBomb", [](GameObject& root) {
                root.AddComponent<BoxCollider>()->size = {1.05f, 0.6f};
                auto* bomb = HazardRoot<FlyingBomb>(root);
                bomb->isSpike = true;
                bomb->damage = flyingBombDamage;
                bomb->diveSpeed = diveSpeed;
                GameObject* look = root.CreateChild("Look");
                Sprite(look, "flying_bomb", 12);
                Animate(look, BombLook());
            }};
}

Prefab BirdPrefab() {
    return {"Bird", [](GameObject& root) {
                // "Bird": the pool starts it at the left edge, behind the player.
                root.SetTag("Bird");
                KinematicBody(root);
                root.AddComponent<CircleCollider>()->radius = 0.3f;
                auto* flight = root.AddComponent<ScrollingObject>();
                flight->selfControl = true;
                flight->scrollSpeed = birdSpeed;
                auto* bird = root.AddComponent<Bird>();
                bird->boolName = "HasDied";
                bird->damage = birdDamage;
                Sprite(&root, "bird", 14)->flipX = true;  // drawn facing left; it flies right
                Animate(&root, HazardBirdLook());
            }};
}

Prefab FlockBirdPrefab() {
    return {"FlockBird", [](GameObject& root) {
                root.SetTag("Flock");
                KinematicBody(root);
                root.AddComponent<CircleCollider>()->radius = 0.3f;
                root.AddComponent<Flock>()->boolName = "IsDead";
                Sprite(&root, "flock_bird", 14);
                Animate(&root, FlockBirdLook());
            }};
}

Prefab SnotManPrefab() {
    return {"SnotMan", [](GameObject& root) {
                // "Bird": the pool starts it at the left edge, so it comes up from behind.
                root.SetTag("Bird");
                KinematicBody(root);
                // Held half a unit behind the player, its art and body sit 0.4 further
                // back so its hands grip the rocket pack.
                const Vector2 grip{-0.4f, -0.1f};
                auto* body = root.AddComponent<CircleCollider>();
                body->radius = 0.5f;
                body->offset = grip;
                auto* flight = root.AddComponent<ScrollingObject>();
                flight->selfControl = true;
                flight->scrollSpeed = snotManSpeed;
                auto* snot = root.AddComponent<SnotManEdit>();
                snot->maxHits = snotManHits;
                snot->biteBreak = snotManFirstBite;
                GameObject* look = root.CreateChild("Look");
                look->transform.SetLocalPosition({grip.x, grip.y, 0});
                Sprite(look, "snot_man", 21);  // over the player, which draws at 20
                Animate(look, SnotManLook());
            }};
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

Prefab AirshipExplosion() {
    static Controller boom = [] {
        auto ctl = std::make_shared<AnimatorController>("AirshipExplosion");
        ctl->AddState("Boom", 0.9f)
            .Sprite("explosion_1")
            .Sprite("explosion_2")
            .Sprite("explosion_3")
            .Effect(AnimEffect::Scale({0.5f, 0.5f, 1}, {1.3f, 1.3f, 1}, Ease::EaseOut))
            .Effect(AnimEffect::Alpha(1, 1).Between(0, 0.66f))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.66f, 1))
            .At(1, [](Animator& a) {
                if (auto* e = a.GetComponent<Explosion>()) e->Destroy();
            });
        return ctl;
    }();
    return {"Explosion", [](GameObject& root) {
                root.AddComponent<CircleCollider>()->radius = 0.9f;
                root.AddComponent<Explosion>();
                Sprite(&root, "explosion_1", 35);
                Animate(&root, boom);
            }};
}
}  // namespace HazardTemplates

StormController* AddHazards(const PlayRig& rig) {
    using namespace PlaySceneValues;
    using namespace HazardTemplates;
    if (rig.pooler) {
        auto& pools = rig.pooler->pools;
        pools.push_back(
            {"FloatingMines", {PoisonMinePrefab(), SpikedMinePrefab(), ArmouredMinePrefab()}, minePool});
        pools.push_back({"FlyingBomb", {FlyingBombPrefab()}, bombPool});
        pools.push_back({"SnotMan", {SnotManPrefab()}, snotManPool});
        pools.push_back({"Birds", {BirdPrefab()}, birdPool});
        pools.push_back({"AirDrop", {AirDropPrefab()}, airDropPool});
        pools.push_back({"Flock", {FlockBirdPrefab()}, flockPool});
    }
    BuildInventory(rig);
    return BuildStorm();
}
