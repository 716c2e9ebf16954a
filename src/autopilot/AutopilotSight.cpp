#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "autopilot/AutopilotValues.h"
#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/CorkScrew.h"
#include "bosses/TRex.h"
#include "hazards/FloatingMines.h"
#include "hazards/FlyingBomb.h"
#include "hazards/SnotManEdit.h"
#include "hazards/StormStrike.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/LazerGun.h"
#include "player/Player.h"

using namespace AutopilotValues;

namespace {
constexpr std::size_t kKnownLimit = 512;

// What FindObjectOfType<T>() answers, for a component the scene holds once from the start:
// found once (inactive too), then only asked whether its object is out. A search of every
// component in the scene each frame cost more than all the rest of the pilot's look.
template <class T>
T* SceneOne(Ref<T>& found) {
    if (!found) found = Engine::Current().FindObjectOfType<T>(true);
    T* t = found.Get();
    return t && t->gameObject->ActiveInHierarchy() && !t->gameObject->IsDestroyed() ? t : nullptr;
}
}  // namespace

const Autopilot::Known& Autopilot::Know(GameObject* o) {
    Known& k = known[o];
    if (k.object.Get() == o) return k;
    k = Known{};
    k.object = o;
    std::vector<Collider*> found;
    o->GetComponents(found);
    for (Collider* c : found) k.colliders.emplace_back(c);
    k.snot = o->GetComponent<SnotManEdit>();
    k.mine = o->GetComponent<FloatingMines>();
    k.bomb = o->GetComponent<FlyingBomb>() != nullptr;
    Bosses* boss = o->GetComponentInParent<Bosses>();
    k.boss = boss;
    k.rex = boss && boss->GetComponent<TRex>();
    k.cork = boss ? boss->GetComponent<CorkScrew>() : nullptr;
    return k;
}

void Autopilot::LookAround() {
    for (auto& list : tagged) list.clear();
    named.fill(nullptr);
    Engine::Current().ForEachActiveObject([this](GameObject* o) {
        const std::string& tag = o->Tag();
        for (std::size_t i = 0; i < kTaggedCount; ++i)
            if (tag == kTagNames[i]) {
                tagged[i].push_back(o);
                break;
            }
        const std::string& name = o->Name();
        for (std::size_t i = 0; i < kNamedCount; ++i)
            if (!named[i] && name == kObjectNames[i]) {
                named[i] = o;
                break;
            }
    });
}

// What the pilot sees each frame: what can hurt it and how it moves, the boss's weak spots
// and habits, the crates, the Blimp's sight, the storm's warning.
void Autopilot::SeeThreats(Player& player, double now) {
    threats.clear();
    for (Track& t : tracks) t.live = false;

    bossFight = BossController::instance && BossController::instance->bossActive;
    haveAim = false;
    ram = false;
    ramTop = -1000;
    mineTarget = false;
    // The Mindbender is known by name: he is hurt through the mines he bewitches.
    // The boss being fought.
    Bosses* active = bossFight ? BossController::instance->CurrentBoss() : nullptr;
    mindbender = active && active->gameObject->Name() == "Mindbender";
    auto* gun = Part(player, gunPart);
    const int bolts = gun && gun->weaponUp ? gun->Ammo() : 0;
    // The TRex's jaws snap on a rhythm; the pilot times its rams by the last snap it saw.
    if (auto* rex = SceneOne(rexFound)) {
        if (rex->IsAttacking() && !rexBiting) rexBite = now;
        rexBiting = rex->IsAttacking();
    } else {
        rexBite = -1;
        rexBiting = false;
    }
    float bestAim = 1e9f;
    const Vector3 me = player.gameObject->transform.Position();

    LookAround();
    // A spell's reach only bewitches mines; it does not hurt, so it is not avoided.
    for (const Tagged kind : {Hazards, Bullets, BossParts, Vulnerable, Birds}) {
        const char* tag = kTagNames[kind].data();
        for (GameObject* o : tagged[kind]) {
            const Known& k = Know(o);
            const SnotManEdit* snot = k.snot.Get();
            if (snot && (snot->fade || snot->latched)) continue;  // faded: it cannot touch
            for (const Ref<Collider>& seen : k.colliders) {
                Collider* c = seen.Get();
                if (!c || !c->IsActiveAndEnabled()) continue;
                const Bounds b = c->Bounds();
                Track* track = &Follow(c, b, tag, now);
                // A mine the Mindbender has bewitched hurts him when shot: the best target in his fight.
                if (FloatingMines* mine = k.mine.Get(); mine && mine->manipulated && !mine->hasExploded) {
                    const float ahead = b.center.x - me.x;
                    // Poison stops his siphon healing him; armour costs bolts: choose accordingly.
                    const float worth =
                        ahead + (mine->armourPoints > 0 ? 6.0f : 0.0f) - (mine->isPoison ? 4.0f : 0.0f);
                    if (ahead > 3 && ahead < 15 && (!mineTarget || worth < mineWorth)) {
                        mineTarget = true;
                        mineWorth = worth;
                        mineAim = b.center + track->velocity * (ahead / 20.0f);
                    }
                    // Far off it is a target to line up with, close by a mine to get away from.
                    if (ahead > 4.5f && bolts >= 2) continue;
                }
                // A bomb dives at where the player was when it came within reach: remember where.
                if (k.bomb) {
                    const float ahead = b.center.x - me.x;
                    if (!track->bombLocked && ahead <= kBombReach && ahead >= 1) {
                        track->bombLocked = true;
                        track->lockY = me.y;
                    }
                    if (track->bombLocked && ahead > 0) {
                        Threat bomb{b, {track->velocity.x, 0}};
                        bomb.bounds =
                            Bounds::FromMinMax({b.min.x, std::min(b.min.y, track->lockY - b.extents.y)},
                                               {b.max.x, std::max(b.max.y, track->lockY + b.extents.y)});
                        threats.push_back(bomb);
                        continue;
                    }
                }
                Bosses* boss = k.boss.Get();
                // The TRex takes no bolts: it is rammed between its bites and kept clear of during them.
                if (boss && k.rex) {
                    ram = true;
                    if (o->Name() == "HeadUpper" || ramTop < -100) ramTop = b.max.y;
                    if (rexBite >= 0) {
                        const float next = static_cast<float>(rexBite + kRexBitePeriod - now);
                        Threat bite;
                        bite.band = true;
                        bite.bounds = b;
                        bite.from = next - 0.15f;
                        bite.to = next + 0.25f;
                        if (bite.to < 0) {
                            bite.from += kRexBitePeriod;
                            bite.to += kRexBitePeriod;
                        }
                        threats.push_back(bite);
                    } else {
                        threats.push_back({b, track->velocity});  // its rhythm not seen yet
                    }
                    continue;
                }
                // Bouncing on a boss's head is safe; everything else of a boss hurts.
                if (o->Name() == "HeadUpper") continue;
                threats.push_back({b, track->velocity});
                if (CorkScrew* cork = boss ? k.cork.Get() : nullptr; cork && !cork->BossReturning()) {
                    // Rolf charges along his row at any moment: keep out of it while he is ahead.
                    if (b.center.x > me.x) {
                        Threat row;
                        row.band = true;
                        row.bounds = Bounds::FromMinMax({-1000, b.min.y - 0.2f}, {1000, b.max.y + 0.2f});
                        row.from = std::max(0.0f, (b.min.x - me.x - 0.7f) / kChargeSpeed);
                        row.to = kLookAhead;
                        threats.push_back(row);
                    }
                    // He turns bolts back on the way out: shoot him on his way home, or in the eye.
                    if (kind != Vulnerable) continue;
                }
                if (boss && b.center.x > me.x + 1) {
                    // Aim at the weak spot first, else the body nearest in height.
                    const float score = std::abs(b.center.y - me.y) - (kind == Vulnerable ? 100.0f : 0.0f);
                    if (score < bestAim) {
                        bestAim = score;
                        bossAim = b.center + track->velocity * ((b.center.x - me.x) / 20.0f);
                        haveAim = true;
                    }
                }
            }
        }
    }
    tracks.erase(
        std::remove_if(tracks.begin(), tracks.end(), [](const Track& t) { return !t.live || !t.collider; }),
        tracks.end());
    // Spawned copies come and go: forget those gone once there are many.
    if (known.size() > kKnownLimit)
        std::erase_if(known, [](const auto& entry) { return !entry.second.object; });

    SeeCrate(me);
    SeeBlimp(now);
    SeeStorm(now);
}

Autopilot::Track& Autopilot::Follow(Collider* c, const Bounds& b, const char* tag, double now) {
    Track* track = nullptr;
    for (Track& t : tracks)
        if (t.collider.Get() == c) track = &t;
    if (!track) {
        tracks.push_back({c, b.center, Vector2{tag[0] == 'H' ? -4.0f : 0.0f, 0}, now, true, false, 0});
        track = &tracks.back();
    } else if (now > track->seen) {
        const Vector2 v = (b.center - track->center) * static_cast<float>(1.0 / (now - track->seen));
        // A moving average, as the eye does: steadier than one frame's step.
        track->velocity = track->velocity * 0.5f + v * 0.5f;
        track->center = b.center;
        track->seen = now;
    }
    track->live = true;
    return *track;
}

// A crate on its way down: fly into it to break it open.
void Autopilot::SeeCrate(const Vector3& me) {
    crate = false;
    for (GameObject* o : tagged[Parachutes]) {
        auto* c = o->GetComponent<Collider>();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Bounds b = c->Bounds();
        if (b.center.x > me.x - 0.5f && b.center.x < me.x + 9 && b.max.y < 7.5f) {
            crate = true;
            crateAt = b.center;
        }
    }
}

// The Blimp's crosshair turns red when it locks on: its rocket lands there 3 s later.
void Autopilot::SeeBlimp(double now) {
    if (GameObject* sight = named[Crosshair]) {
        auto* look = sight->GetComponent<SpriteRenderer>();
        const bool locked = look && look->color.g < 0.6f;
        if (locked && crosshairLock < 0) crosshairLock = now;
        if (!locked) crosshairLock = -1;
        if (crosshairLock >= 0) {
            const Vector3 p = sight->transform.Position();
            Threat t;
            t.band = true;
            t.bounds = Bounds::FromMinMax({-1000, p.y - kRocketReach}, {1000, p.y + kRocketReach});
            t.from = static_cast<float>(crosshairLock + 2.8 - now);
            t.to = static_cast<float>(crosshairLock + 4.0 - now);
            if (t.to > 0) threats.push_back(t);
        }
    } else {
        crosshairLock = -1;
    }
    if (GameObject* boom = named[Explosion])
        if (auto* c = boom->GetComponent<Collider>(); c && c->IsActiveAndEnabled()) {
            Threat t;
            t.band = true;
            t.bounds = c->Bounds();
            t.from = 0;
            t.to = 0.6f;
            threats.push_back(t);
        }
}

// The storm's strike flickers before it flashes: a band across the whole screen.
void Autopilot::SeeStorm(double now) {
    if (auto* strike = SceneOne(strikeFound)) {
        if (strikeSeen < 0) strikeSeen = now;
        auto* c = strike->gameObject->GetComponent<Collider>();
        const Vector3 p = strike->gameObject->transform.Position();
        Threat t;
        t.band = true;
        t.bounds = Bounds::FromMinMax({-1000, p.y - 0.35f}, {1000, p.y + 0.35f});
        if (c) {
            const Bounds b = c->Bounds();
            t.bounds = Bounds::FromMinMax({-1000, b.min.y}, {1000, b.max.y});
        }
        t.from = c && c->IsActiveAndEnabled()
                     ? 0.0f
                     : std::max(0.0f, static_cast<float>(strikeSeen + 0.75 - now) - 0.1f);
        t.to = static_cast<float>(strikeSeen + 1.25 - now);
        if (t.to > 0) threats.push_back(t);
    } else {
        strikeSeen = -1;
    }
}
