#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/BigBird.h"
#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/CorkScrew.h"
#include "bosses/Crosshair.h"
#include "bosses/TRex.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "hazards/FloatingMines.h"
#include "hazards/FlyingBomb.h"
#include "hazards/SnotManEdit.h"
#include "hazards/StormStrike.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"

// A programmatic player that acts only through the real controls, as a finger would:
// a tap on the open sky to fly, a tap on the fire button to shoot. Each frame it picks
// a height to hold: level with the boss's weak spot (or its middle) to shoot it, and
// away from bullets, locked rocket sights, storm strikes and hazards in its path. It
// shoots whenever the gun is loaded and it is level with the boss, and drinks a health
// potion when it runs low. It spends no stat points: the player a fight is tuned for.
class FightPilot : public EventSource {
public:
    explicit FightPilot(Engine& e) : engine(e) {}

    int taps = 0;
    int shots = 0;
    int potions = 0;
    bool enabled = true;

    void Poll(InputSystem& in) override {
        GameController* game = GameController::instance;
        if (!enabled || !game || !game->player || !game->playerReady || game->sceneComplete ||
            game->gamePaused)
            return;
        Player* p = game->player.Get();
        if (p->IsDead()) return;
        const float h = game->camController ? game->camController->cameraSize.y : 8;
        const Vector3 at = p->transform().Position();
        const float vy = p->myRb ? p->myRb->Velocity().y : 0;

        if (p->CurrentHealth() < p->MaxHealth() * 0.6f && DrinkHealthPotion(in)) return;
        if (ShakeOffSnotMan(in, at, vy, h)) return;
        float aim = 0;
        float hold = -100;
        const bool haveBoss = BossAim(at, h, aim, hold);
        // A height the boss calls for is held as it is; otherwise the pilot picks the safest
        // height nearest to the line of its shot.
        const float target = SafeHeight(at, h, hold > -100 ? hold : (haveBoss ? aim - kMuzzle : 0));

        // A tap throws the pilot about 2.4 units up from where it is, so it taps 1.2 below
        // the height it wants and rides the hop around it.
        const bool wantsLift =
            (at.y < target - 1.2f && vy <= 0.5f && at.y < h - 2.6f) || (at.y < -h + 1.8f && vy < 0);
        LazerGun* gun = p->lazerGun.Get();
        const bool loaded = gun && gun->weaponUp && !gun->weaponDisabled && gun->ammo > 0;
        const bool level = (haveBoss && std::fabs(aim - (at.y + kMuzzle)) < 0.6f) || MineInLine(at);
        if (loaded && level && !(wantsLift && at.y < target - 1.8f) && (frame++ % 2 == 0)) {
            if (TapFireButton(in)) {
                ++shots;
                return;
            }
        }
        if (wantsLift) {
            in.PressPointer({640, 300});
            in.ReleasePointer({640, 300});
            ++taps;
        }
    }

private:
    // Where the pilot wants to be for the boss in play, and whether to shoot when level
    // with `aim`. Each boss is read the way a sharp-eyed player reads it.
    bool BossAim(Vector3 at, float h, float& aim, float& hold) {
        BossController* seq = BossController::instance;
        Bosses* boss = seq ? seq->CurrentBoss() : nullptr;
        if (!boss || boss->IsDead() || !boss->gameObject->ActiveInHierarchy()) return false;
        const Vector3 b = boss->transform().Position();
        if (auto* bird = boss->GetComponent<BigBird>()) {
            if (bird->inTransition) return false;
            aim = b.y - 0.2f * boss->transform().LocalScale().y;
            return true;
        }
        if (auto* rolf = boss->GetComponent<CorkScrew>()) {
            // Flying back past the pilot he is open; waiting off-screen he copies our height.
            const float w = GameController::instance->camController->cameraSize.x;
            const bool tracking = rolf->BossReturning() && b.x >= w;
            const bool passed = rolf->BossReturning() && b.x > at.x + 4.5f;
            if (passed && !tracking) {
                aim = b.y - 0.6f;
                return true;
            }
            if (!tracking && std::fabs(b.y - at.y) < 2.6f) hold = b.y + (b.y < h - 4.5f ? 3.2f : -3.2f);
            return false;
        }
        if (auto* rex = boss->GetComponent<TRex>()) {
            // Between bites drop onto its head and let it bounce the pilot; over a bite stay up.
            const float headTop = b.y + 2.05f;
            if (!rex->inPosition)
                hold = headTop + 3;
            else if (rex->IsAttacking() || rex->timeBetweenAttack < 0.45f)
                hold = headTop + 2.6f;
            else
                hold = headTop + 0.5f;
            return false;
        }
        if (b.x < at.x + 0.5f) return false;
        colliders.clear();
        boss->gameObject->GetComponentsInChildren(colliders);
        float y = b.y;
        bool touchable = false;
        for (Collider* c : colliders) {
            if (!c->Enabled() || c->CompareTag("Spell")) continue;
            touchable = true;
            if (c->CompareTag("Vulnerable")) {
                y = c->transform().Position().y;
                break;
            }
        }
        // A boss that cannot be touched is hurt through the mines it has turned: shoot those.
        if (!touchable) return ManipulatedMine(at, h, aim);
        aim = std::clamp(y, -h + 1.3f, h - 1.3f);
        return std::fabs(y) < h;
    }

    // A live hazard ahead on the line of the gun: a shot clears it before it arrives.
    bool MineInLine(Vector3 at) {
        found.clear();
        engine.FindAllWithTag("Hazard", found);
        for (GameObject* o : found) {
            const Vector3 q = o->transform.Position();
            auto* c = o->GetComponentInChildren<Collider>();
            if (c && c->Enabled() && q.x > at.x + 2.5f && q.x < at.x + 13 &&
                std::fabs(q.y - at.y - kMuzzle) < 0.45f)
                return true;
        }
        return false;
    }

    bool ManipulatedMine(Vector3 at, float h, float& aim) {
        found.clear();
        engine.FindAllWithTag("Hazard", found);
        float nearest = 1e9f;
        for (GameObject* o : found) {
            auto* mine = o->GetComponent<FloatingMines>();
            const Vector3 q = o->transform.Position();
            if (!mine || !mine->manipulated || mine->hasExploded || q.x < at.x + 3 || q.x > h * 1.8f)
                continue;
            if (q.x < nearest) {
                nearest = q.x;
                aim = std::clamp(q.y, -h + 1.3f, h - 1.3f);
            }
        }
        return nearest < 1e9f;
    }

    struct Band {
        float low, high;
    };

    float SafeHeight(Vector3 at, float h, float wanted) {
        bands.clear();
        found.clear();
        engine.FindAllWithTag("Bullet", found);
        for (GameObject* o : found) {
            const Vector3 q = o->transform.Position();
            if (q.x > at.x - 0.3f && q.x < at.x + 12) bands.push_back({q.y - 1.9f, q.y + 1.9f});
        }
        found.clear();
        engine.FindAllWithTag("Hazard", found);
        for (GameObject* o : found) {
            const Vector3 q = o->transform.Position();
            auto* c = o->GetComponentInChildren<Collider>();
            if (!c || !c->Enabled()) continue;
            // A bomb dives at the pilot from further off: give it a wider berth, earlier.
            const bool bomb = o->GetComponent<FlyingBomb>() != nullptr;
            const float reach = bomb ? 2.6f : 2.4f;
            if (q.x > at.x - 1.5f && q.x < at.x + (bomb ? 7.0f : 6.0f))
                bands.push_back({q.y - reach, q.y + reach});
        }
        if (Crosshair* sight = engine.FindObjectOfType<Crosshair>())
            if (sight->RocketFired()) {
                const float y = sight->transform().Position().y;
                bands.push_back({y - 2.6f, y + 2.6f});
            }
        if (StormStrike* strike = engine.FindObjectOfType<StormStrike>()) {
            const float y = strike->transform().Position().y;
            bands.push_back({y - 1.0f, y + 1.0f});
        }
        float best = wanted;
        float bestCost = 1e9f;
        for (float c = -h + 2.6f; c <= h - 2.2f; c += 0.2f) {
            float cost = std::fabs(c - wanted);
            for (const Band& b : bands)
                if (c > b.low && c < b.high) cost += 50 + std::min(c - b.low, b.high - c) * 10;
            if (cost < bestCost) {
                bestCost = cost;
                best = c;
            }
        }
        return best;
    }

    // A latched snot man lets go of a pilot falling fast: climb to the top, then drop.
    bool ShakeOffSnotMan(InputSystem& in, Vector3 at, float vy, float h) {
        SnotManEdit* snot = engine.FindObjectOfType<SnotManEdit>();
        if (!snot || !snot->latched) {
            diving = false;
            return false;
        }
        if (!diving && at.y > h - 3.2f) diving = true;
        if (diving && at.y < -h + 2.2f) diving = false;
        if (!diving && vy <= 0.5f) {
            in.PressPointer({640, 300});
            in.ReleasePointer({640, 300});
            ++taps;
        }
        return true;
    }

    // A tap on the first potion slot that holds a health potion.
    bool DrinkHealthPotion(InputSystem& in) {
        Inventory* bag = Inventory::instance;
        if (!bag || potionCooldown > 0) {
            if (potionCooldown > 0) --potionCooldown;
            return false;
        }
        for (const auto& slot : bag->inventorySlot) {
            if (!slot || !slot->slotItem || slot->slotItem->name != "HealthPotion") continue;
            Widget* w = slot->GetComponentInParent<Button>();
            if (!w) continue;
            const Rect r = w->ScreenRect();
            const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
            in.PressPointer(c);
            in.ReleasePointer(c);
            potionCooldown = 30;
            ++potions;
            return true;
        }
        return false;
    }

    bool TapFireButton(InputSystem& in) {
        GameObject* o = engine.Find("FireButton");
        Button* button = o ? o->GetComponent<Button>() : nullptr;
        if (!button || !button->IsActiveAndEnabled()) return false;
        const Rect r = button->ScreenRect();
        const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
        in.PressPointer(c);
        in.ReleasePointer(c);
        return true;
    }

    Engine& engine;
    std::vector<GameObject*> found;
    std::vector<Collider*> colliders;
    std::vector<Band> bands;
    unsigned frame = 0;
    int potionCooldown = 0;
    bool diving = false;
    static constexpr float kMuzzle = 0.14f;  // bolts leave this far above the pilot's centre
};
