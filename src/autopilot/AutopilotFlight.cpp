#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/AutopilotValues.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "hazards/SnotManEdit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerController.h"

using namespace AutopilotValues;

namespace {
// The band a hop covers around a held height: the player's own half-height plus half a hop.
float Occupied(float halfHeight, float apex) { return halfHeight + apex * 0.5f; }
}  // namespace

// Dodging: the height to hold, chosen by what each height would cost, and the taps that hold it.
void Autopilot::ForeseeThreats() {
    foreseen.clear();
    const Vector3 me = game->GetPlayer()->gameObject->transform.Position();
    const float d = settings.reactionDelay;
    const float y = flightY, vy = flightVy;
    // Where the player can be by a given time: no lower than falling freely from now, no
    // higher than tapping hop on hop once the reaction delay has passed.
    const float yd = y + vy * d - 0.5f * gravity * d * d;
    for (const Threat& t : threats) {
        float from = t.from, to = t.to;
        if (!t.band) {
            // When the threat's box and the player's column overlap along x.
            const float meLo = me.x - 0.7f, meHi = me.x + 0.7f;
            const float vx = t.velocity.x;
            if (std::abs(vx) < 0.05f) {
                if (t.bounds.max.x < meLo || t.bounds.min.x > meHi) continue;
                from = 0;
                to = kLookAhead;
            } else {
                const float a = (meLo - t.bounds.max.x) / vx, b = (meHi - t.bounds.min.x) / vx;
                from = std::min(a, b);
                to = std::max(a, b);
            }
        }
        if (to < 0 || from > kLookAhead) continue;
        from = std::max(from, 0.0f);
        to = std::min(to, kLookAhead);
        for (int k = 0; k < 3; ++k) {
            const float when = from + (to - from) * static_cast<float>(k) * 0.5f;
            const float lowest = y + vy * when - 0.5f * gravity * when * when;
            const float highest = when <= d ? lowest + 0.01f : yd + kClimbRate * (when - d);
            Foreseen f;
            f.low = std::min(lowest, highest);
            f.high = std::max(lowest, highest);
            f.tyLo = t.bounds.min.y + (t.band ? 0 : t.velocity.y * when);
            f.tyHi = t.bounds.max.y + (t.band ? 0 : t.velocity.y * when);
            f.cost = (when < 1.0f ? 60.0f : 30.0f) / (1.0f + when);
            foreseen.push_back(f);
        }
    }
}

float Autopilot::HeightCost(float c, float reach, float* threatCost) const {
    const float half = flightHalfHeight;
    const float mid = flightY + flightApex * 0.5f;
    const float base = preferWeight * std::abs(c - preferred) + 0.1f * std::abs(c - mid);
    float cost = base;
    for (const Foreseen& f : foreseen) {
        // On its way the player is where its path takes it; arrived, it hops about the height.
        const float at = std::clamp(c, f.low, f.high);
        const float span = at == c ? reach : half + 0.15f;
        if (at + span + kMargin > f.tyLo && at - span - kMargin < f.tyHi) cost += f.cost;
    }
    if (threatCost) *threatCost = cost - base;
    return cost;
}

float Autopilot::ChooseHeight(float halfHeight, float apex, float camHalf) {
    const float reach = Occupied(halfHeight, apex);
    // Room at the top for a hop that a flap or a bounce makes higher than planned.
    const float lo = -camHalf + reach + 0.15f, hi = camHalf - reach - 0.6f;
    float bestCost = 1e9f, bestRisk = 0, best = chosen;
    ForeseeThreats();
    for (float c = lo; c <= hi + 1e-3f; c += 0.25f) {
        float risk = 0;
        const float cost = HeightCost(c, reach, &risk);
        if (cost < bestCost) {
            bestCost = cost;
            bestRisk = risk;
            best = c;
        }
    }
    // Keep to the plan unless another height is clearly safer: no dithering between
    // dodges. With nothing to dodge either way, follow the preferred height freely.
    const float current = std::clamp(chosen, lo, hi);
    float currentRisk = 0;
    const float currentCost = HeightCost(current, reach, &currentRisk);
    const float margin = currentRisk < 0.5f && bestRisk < 0.5f ? 0.05f : 2.5f;
    if (currentCost <= bestCost + margin) {
        best = current;
        bestCost = currentCost;
    }
    danger = bestCost;
    return best;
}

void Autopilot::Fly(Player& player, double now) {
    auto* rb = Part(player, bodyPart);
    auto* controls = Part(player, controlsPart);
    CameraController* cam = game->GetCamController();
    if (!rb || !controls || !cam) return;
    const float camHalf = cam->cameraSize.y;
    const float g = std::max(0.1f, -PhysicsWorld::Current().Gravity().y * rb->gravityScale);
    const float v0 = controls->UpForce() * Time::FixedDeltaTime() / std::max(0.01f, rb->mass);
    const float apex = v0 * v0 / (2 * g);
    gravity = g;
    const float halfHeight = controls->playerHeight > 0 ? controls->playerHeight : 0.8f;
    const float y = player.gameObject->transform.Position().y;
    float vy = rb->Velocity().y;
    // The frame after a tap the body stands still for one step before the thrust acts.
    if (now - lastTapDone < 0.05 && std::abs(vy) < 0.5f) vy = v0;

    // The snot man on the back: ghost it off, or climb high and dive it off.
    bool latched = false;
    for (GameObject* o : tagged[Birds])
        if (const SnotManEdit* s = Know(o).snot.Get(); s && s->latched) latched = true;

    // Where the player will be when a tap decided now lands.
    const double te = now + settings.reactionDelay;
    float py = y, pvy = vy;
    {
        double t = now;
        const double step = 1.0 / 120.0;
        while (t < te - 1e-9) {
            const double next = std::min(te, t + step);
            for (const Action& a : actions)
                if (a.flight && a.due > t && a.due <= next) pvy = v0;
            const float dt = static_cast<float>(next - t);
            py += pvy * dt - 0.5f * g * dt * dt;
            pvy -= g * dt;
            t = next;
        }
    }
    double lastQueued = lastFlightTap;
    for (const Action& a : actions)
        if (a.flight) lastQueued = std::max(lastQueued, a.due);

    preferred = 0;
    preferWeight = 0.35f;
    if (crate) preferred = std::clamp(crateAt.y, -camHalf + 2, camHalf - 2);
    // Ramming: the foot of each hop dips onto the TRex's head.
    if (ram) {
        preferred = std::clamp(ramTop + halfHeight - 0.5f + apex * 0.5f, -camHalf + 2, camHalf - 2);
        preferWeight = 1.0f;
    }
    if (bossFight && mineTarget) {
        preferred = std::clamp(mineAim.y - 0.1f, -camHalf + 2, camHalf - 2);
        preferWeight = 1.2f;  // lining up with it is worth a risk
    } else if (bossFight && haveAim && !ram)
        preferred = std::clamp(bossAim.y - 0.1f, -camHalf + 2, camHalf - 2);
    flightY = y;
    flightVy = vy;
    flightApex = apex;
    flightHalfHeight = halfHeight;
    chosen = ChooseHeight(halfHeight, apex, camHalf);

    bool tap = false;
    const float tapY = chosen - apex * 0.5f;
    flightTapY = tapY;
    if (latched && !diving) diving = true;
    if (diving) {
        const float top = camHalf - halfHeight - apex - 0.4f;
        if (!latched || pvy < kShakeOffSpeed || py - halfHeight < -camHalf + 1.2f) {
            diving = latched && py - halfHeight >= -camHalf + 1.2f && pvy >= kShakeOffSpeed;
            if (!diving && pvy < 0) tap = true;  // pull out of the dive
        } else if (y < top - 0.5f) {
            // Climb first, for the height a dive needs.
            tap = pvy <= v0 * 0.5f && py < top;
        }
        if (diving && y >= top - 0.5f) tap = false;
    } else {
        // Near the height: one hop at the top of the last; well below it: hop on hop.
        tap = (py < tapY && pvy <= 0) || (py < tapY - 0.6f && pvy < v0 * 0.5f);
        // With a hit coming, climb as fast as a thumb can.
        if (danger > 20 && py < tapY - 0.3f && pvy < v0 * 0.8f) tap = true;
        if (py + halfHeight + apex > camHalf - 0.1f) tap = false;
    }
    // Never leave by the bottom.
    if (py - halfHeight < -camHalf + 0.6f && pvy < 0.5f) tap = true;
    if (tap && te - lastQueued >= kTapGap) {
        Schedule(te, FreeSpot(), true);
        lastFlightTap = te;
    }
}
