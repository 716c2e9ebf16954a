#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/Bosses.h"
#include "bosses/Crosshair.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "hazards/FloatingMines.h"
#include "hazards/StormStrike.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "player/LazerGun.h"
#include "player/Player.h"

// A programmatic player that acts only through the real controls, as a finger would:
// a tap on the open sky to fly, a tap on the fire button to shoot. Each frame it picks
// a height to hold: level with the boss's weak spot (or its middle) to shoot it, and
// away from bullets, locked rocket sights, storm strikes and hazards in its path. It
// shoots whenever the gun is loaded and it is level with the boss. It spends no stat
// points and drinks no potions: the player a fight is tuned for.
class FightPilot : public EventSource {
public:
    explicit FightPilot(Engine& e) : engine(e) {}

    int taps = 0;
    int shots = 0;
    bool enabled = true;

    void Poll(InputSystem& in) override {
        GameController* game = GameController::instance;
        if (!enabled || !game || !game->player || !game->playerReady || game->sceneComplete || game->gamePaused) return;
        Player* p = game->player.Get();
        if (p->IsDead()) return;
        const float h = game->camController ? game->camController->cameraSize.y : 8;
        const Vector3 at = p->transform().Position();
        const float vy = p->myRb ? p->myRb->Velocity().y : 0;

        float aim = 0;
        const bool haveBoss = BossAim(at, h, aim);
        const float target = SafeHeight(at, h, haveBoss ? aim : 0);

        // A tap throws the pilot about 2.4 units up from where it is, so it taps 1.2 below
        // the height it wants and rides the hop around it.
        const bool wantsLift =
            (at.y < target - 1.2f && vy <= 0.5f && at.y < h - 2.6f) || (at.y < -h + 1.8f && vy < 0);
        LazerGun* gun = p->lazerGun.Get();
        const bool loaded = gun && gun->weaponUp && !gun->weaponDisabled && gun->ammo > 0;
        const bool level = haveBoss && std::fabs(aim - at.y) < 0.7f;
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
    // The active boss's weak spot (a "Vulnerable" part) or its middle, when it is in front.
    bool BossAim(Vector3 at, float h, float& aim) {
        Bosses* boss = engine.FindObjectOfType<Bosses>();
        if (!boss || boss->IsDead()) return false;
        const Vector3 b = boss->transform().Position();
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

    bool ManipulatedMine(Vector3 at, float h, float& aim) {
        found.clear();
        engine.FindAllWithTag("Hazard", found);
        float nearest = 1e9f;
        for (GameObject* o : found) {
            auto* mine = o->GetComponent<FloatingMines>();
            const Vector3 q = o->transform.Position();
            if (!mine || !mine->manipulated || mine->hasExploded || q.x < at.x + 3 || q.x > h * 1.8f) continue;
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
            if (c && c->Enabled() && q.x > at.x - 1.5f && q.x < at.x + 6) bands.push_back({q.y - 2.4f, q.y + 2.4f});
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
};
