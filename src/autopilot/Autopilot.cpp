#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "bosses/CorkScrew.h"
#include "bosses/TRex.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "hazards/FloatingMines.h"
#include "hazards/FlyingBomb.h"
#include "hazards/SnotManEdit.h"
#include "hazards/StormStrike.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/GhostMode.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace {
// How the pilot judges what it sees. Units are world units and seconds.
constexpr float kLookAhead = 3.5f;        // how far ahead in time threats are weighed
constexpr float kMargin = 0.3f;           // room kept between the player and a threat
constexpr float kClimbRate = 3.8f;        // a hurried climb, hop on hop
constexpr float kTapGap = 0.12f;          // the quickest a thumb taps again
constexpr float kFireGap = 0.22f;         // presses of the fire control
constexpr float kShakeOffSpeed = -18.5f;  // a dive faster than the snot man can hold on
constexpr float kHomeStep = 0.6f;         // a person's pace through the home page
constexpr float kEndScreenWait = 2.0f;    // reading the end panel before tapping on
constexpr float kRexBitePeriod = 3.1f;    // the TRex's bite comes back every 3 s and lasts 0.1 s
constexpr float kRocketReach = 1.4f;      // the rocket strike's blast, a little generously
constexpr float kBombReach = 14;          // how far ahead a flying bomb picks its dive point
constexpr float kChargeSpeed = 15;        // Rolf's charge, enraged, a little over

bool Visible(const GameObject* o) { return o && o->ActiveInHierarchy(); }

bool Within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The band a hop covers around a held height: the player's own half-height plus half a hop.
float Occupied(float halfHeight, float apex) { return halfHeight + apex * 0.5f; }
}  // namespace

Autopilot::Autopilot(AutopilotSettings s) : settings(std::move(s)), rng(settings.seed) {
    actions.reserve(32);
    tracks.reserve(64);
    threats.reserve(64);
    found.reserve(64);
    colliders.reserve(16);
}

double Autopilot::Now() const { return Time::UnscaledTimeExact(); }

float Autopilot::Reaction() {
    // People are not metronomes: from 85% to 115% of the setting.
    std::uniform_real_distribution<float> spread(0.85f, 1.15f);
    return std::max(0.0f, settings.reactionDelay * spread(rng));
}

void Autopilot::Schedule(double due, Vector2 at, bool flight) {
    Action a;
    a.due = due;
    a.kind = Action::Kind::Tap;
    a.flight = flight;
    a.at = at;
    actions.push_back(std::move(a));
}

void Autopilot::ScheduleType(double due, std::string text) {
    Action a;
    a.due = due;
    a.kind = Action::Kind::Type;
    a.text = std::move(text);
    actions.push_back(std::move(a));
}

bool Autopilot::Busy() const {
    for (const Action& a : actions)
        if (!a.flight) return true;
    return false;
}

void Autopilot::RunDueActions(InputSystem& input, double now) {
    // One tap a frame at most, as one thumb would; the rest wait for the next frame.
    bool tapped = false;
    for (std::size_t i = 0; i < actions.size();) {
        Action& a = actions[i];
        if (a.due > now + 1e-9 || (a.kind == Action::Kind::Tap && tapped)) {
            ++i;
            continue;
        }
        if (a.kind == Action::Kind::Tap && a.flight && !StillWanted()) {
            // The thumb was on its way, but the player is already high enough: held back.
            actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (a.kind == Action::Kind::Tap) {
            if (a.flight) lastTapDone = now;
            input.PressPointer(a.at);
            input.ReleasePointer(a.at);
            tapped = true;
            ++taps;
        } else {
            input.TypeText(a.text);
        }
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool Autopilot::StillWanted() const {
    GameController* g = game.Get();
    Player* player = g ? g->GetPlayer() : nullptr;
    if (!player || !g->GetCamController()) return true;
    auto* rb = player->GetComponent<Rigidbody>();
    if (!rb) return true;
    const float y = player->gameObject->transform.Position().y, vy = rb->Velocity().y;
    const float camHalf = g->GetCamController()->cameraSize.y;
    if (y + flightHalfHeight + flightApex > camHalf - 0.05f && vy > -3) return false;
    return !(y > flightTapY + 0.3f && vy > 0.5f) || diving;
}

void Autopilot::Poll(InputSystem& input) {
    const double now = Now();
    RunDueActions(input, now);
    if (GameController::instance) {
        Play(now);
    } else if (settings.homePage) {
        HomePage(now);
    }
}

// ---- Widgets -------------------------------------------------------------------------------

bool Autopilot::TapWidget(Widget* widget, double now) {
    if (!widget || !widget->IsActiveAndEnabled()) return false;
    const Rect r = widget->ScreenRect();
    const Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(Screen::Width()) ||
        at.y > static_cast<float>(Screen::Height()))
        return false;
    // Only what is really under the finger: a button slid away or covered is not pressed.
    Widget* hit = UiSystem::Current().HitTest(at);
    if (!hit || !(Within(hit->gameObject, widget->gameObject) || Within(widget->gameObject, hit->gameObject)))
        return false;
    Schedule(now + Reaction(), at, false);
    return true;
}

bool Autopilot::TapObject(const char* name, double now) {
    GameObject* o = Engine::Current().Find(name);
    if (!Visible(o)) return false;
    auto* widget = o->GetComponent<Widget>();
    return TapWidget(widget, now);
}

Vector2 Autopilot::FreeSpot() const {
    // The middle of the sky, away from the HUD; nudged until no widget is under it.
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    static constexpr Vector2 kTries[] = {
        {0.45f, 0.55f}, {0.35f, 0.45f}, {0.55f, 0.35f}, {0.3f, 0.65f}, {0.6f, 0.6f}};
    for (Vector2 t : kTries) {
        const Vector2 at{w * t.x, h * t.y};
        if (!UiSystem::Current().HitTest(at)) return at;
    }
    return {w * 0.45f, h * 0.55f};
}

// ---- Home page -----------------------------------------------------------------------------

void Autopilot::HomePage(double now) {
    if (Busy() || now - lastHomeStep < kHomeStep) return;
    Engine& e = Engine::Current();
    lastHomeStep = now;

    auto* dropdown = e.FindObjectOfType<Dropdown>();
    if (dropdown && dropdown->IsOpen()) {
        const int want = settings.difficulty >= 0 ? settings.difficulty : dropdown->Value();
        const Rect r = dropdown->ItemScreenRect(want);
        Schedule(now + Reaction(), {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, false);
        return;
    }
    auto* field = e.FindObjectOfType<InputField>();
    if (field && field->IsInteractable() && field->GetText().empty()) {
        if (!field->IsFocused()) {
            TapWidget(field, now);
        } else {
            ScheduleType(now + Reaction(), settings.name);
        }
        return;
    }
    if (field && field->IsFocused()) {
        // Done typing: tap away from the field (on the sky) to leave it.
        Schedule(now + Reaction(),
                 {static_cast<float>(Screen::Width()) * 0.1f, static_cast<float>(Screen::Height()) * 0.9f},
                 false);
        return;
    }
    if (dropdown && dropdown->IsInteractable() && settings.difficulty >= 0 &&
        dropdown->Value() != settings.difficulty) {
        TapWidget(dropdown, now);
        return;
    }
    // The page's play button, by the names it has gone by.
    for (const char* name : {"PlayButton", "StartButton", "Play"})
        if (TapObject(name, now)) return;
}

// ---- Play ----------------------------------------------------------------------------------

void Autopilot::Play(double now) {
    GameController* g = GameController::instance;
    if (g != game.Get()) {
        game = g;
        endSeen = -1;
        diving = false;
        chosen = 0;
        strikeSeen = -1;
        tracks.clear();
        actions.clear();
    }
    Player* player = g->GetPlayer();
    if (!player) return;

    if (g->gameOver || g->levelComplete) {
        if (endSeen < 0) endSeen = now;
        if (settings.playAgain && !Busy() && now - endSeen > kEndScreenWait) {
            Schedule(now + Reaction(), FreeSpot(), false);
            endSeen = now + 5;  // one tap, then wait for the scene to change
        }
        return;
    }
    // A killing blow with cheat death owned: take the revive.
    if (g->gamePaused) {
        if (!Busy()) TapObject("ReviveButton", now);
        return;
    }
    if (!g->playerReady || g->sceneComplete || player->IsDead()) return;

    SeeThreats(*player, now);
    Fly(*player, now);
    Shoot(*player, now);
    Drink(*player, now);
    UseAbilities(*player, now);
}

void Autopilot::SeeThreats(Player& player, double now) {
    Engine& e = Engine::Current();
    threats.clear();
    for (Track& t : tracks) t.live = false;

    bossFight = BossController::instance && BossController::instance->bossActive;
    haveAim = false;
    ram = false;
    ramTop = -1000;
    mineTarget = false;
    // The Mindbender is known by name: he is hurt through the mines he bewitches.
    Bosses* active = bossFight ? e.FindObjectOfType<Bosses>() : nullptr;
    mindbender = active && active->gameObject->Name() == "Mindbender";
    auto* gun = player.GetComponent<LazerGun>();
    const int bolts = gun && gun->weaponUp ? gun->Ammo() : 0;
    // The TRex's jaws snap on a rhythm; the pilot times its rams by the last snap it saw.
    if (auto* rex = e.FindObjectOfType<TRex>()) {
        if (rex->IsAttacking() && !rexBiting) rexBite = now;
        rexBiting = rex->IsAttacking();
    } else {
        rexBite = -1;
        rexBiting = false;
    }
    float bestAim = 1e9f;
    const Vector3 me = player.gameObject->transform.Position();

    // A spell's reach only bewitches mines; it does not hurt, so it is not avoided.
    static constexpr const char* kTags[] = {"Hazard", "Bullet", "Boss", "Vulnerable", "Bird"};
    for (const char* tag : kTags) {
        found.clear();
        e.FindAllWithTag(tag, found);
        for (GameObject* o : found) {
            colliders.clear();
            o->GetComponents(colliders);
            const auto* snot = o->GetComponent<SnotManEdit>();
            if (snot && (snot->fade || snot->latched)) continue;  // faded: it cannot touch
            for (Collider* c : colliders) {
                if (!c->IsActiveAndEnabled()) continue;
                const Bounds b = c->Bounds();
                Track* track = nullptr;
                for (Track& t : tracks)
                    if (t.collider.Get() == c) track = &t;
                if (!track) {
                    tracks.push_back(
                        {c, b.center, Vector2{tag[0] == 'H' ? -4.0f : 0.0f, 0}, now, true, false, 0});
                    track = &tracks.back();
                } else if (now > track->seen) {
                    const Vector2 v =
                        (b.center - track->center) * static_cast<float>(1.0 / (now - track->seen));
                    // A moving average, as the eye does: steadier than one frame's step.
                    track->velocity = track->velocity * 0.5f + v * 0.5f;
                    track->center = b.center;
                    track->seen = now;
                }
                track->live = true;
                // A mine the Mindbender has bewitched hurts him when shot: the best target in his fight.
                if (auto* mine = o->GetComponent<FloatingMines>();
                    mine && mine->manipulated && !mine->hasExploded) {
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
                if (o->GetComponent<FlyingBomb>()) {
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
                Bosses* boss = o->GetComponentInParent<Bosses>();
                // The TRex takes no bolts: it is rammed between its bites and kept clear of during them.
                if (boss && boss->GetComponent<TRex>()) {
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
                if (auto* cork = boss ? boss->GetComponent<CorkScrew>() : nullptr;
                    cork && !cork->BossReturning()) {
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
                    if (std::string_view(tag) != "Vulnerable") continue;
                }
                if (boss && b.center.x > me.x + 1) {
                    // Aim at the weak spot first, else the body nearest in height.
                    const float score =
                        std::abs(b.center.y - me.y) - (std::string_view(tag) == "Vulnerable" ? 100.0f : 0.0f);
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

    // A crate on its way down: fly into it to break it open.
    crate = false;
    found.clear();
    e.FindAllWithTag("Parachute", found);
    for (GameObject* o : found) {
        auto* c = o->GetComponent<Collider>();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Bounds b = c->Bounds();
        if (b.center.x > me.x - 0.5f && b.center.x < me.x + 9 && b.max.y < 7.5f) {
            crate = true;
            crateAt = b.center;
        }
    }

    // The Blimp's crosshair turns red when it locks on: its rocket lands there 3 s later.
    if (GameObject* sight = e.Find("Crosshair")) {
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
    if (GameObject* boom = e.Find("Explosion"))
        if (auto* c = boom->GetComponent<Collider>(); c && c->IsActiveAndEnabled()) {
            Threat t;
            t.band = true;
            t.bounds = c->Bounds();
            t.from = 0;
            t.to = 0.6f;
            threats.push_back(t);
        }

    // The storm's strike flickers before it flashes: a band across the whole screen.
    if (auto* strike = e.FindObjectOfType<StormStrike>()) {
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

float Autopilot::HeightCost(float c, float reach, float* threatCost) const {
    const Vector3 me = game->GetPlayer()->gameObject->transform.Position();
    const float d = settings.reactionDelay;
    const float y = flightY, vy = flightVy, half = flightHalfHeight;
    const float mid = y + flightApex * 0.5f;
    // Where the player can be by a given time: no lower than falling freely from now, no
    // higher than tapping hop on hop once the reaction delay has passed.
    const float yd = y + vy * d - 0.5f * gravity * d * d;
    const float base = preferWeight * std::abs(c - preferred) + 0.1f * std::abs(c - mid);
    float cost = base;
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
            // On its way the player is where its path takes it; arrived, it hops about the height.
            float at = std::clamp(c, std::min(lowest, highest), std::max(lowest, highest));
            const float span = at == c ? reach : half + 0.15f;
            if (at == c && (c < lowest || c > highest)) at = c;
            const float tyLo = t.bounds.min.y + (t.band ? 0 : t.velocity.y * when);
            const float tyHi = t.bounds.max.y + (t.band ? 0 : t.velocity.y * when);
            if (at + span + kMargin > tyLo && at - span - kMargin < tyHi)
                cost += (when < 1.0f ? 60.0f : 30.0f) / (1.0f + when);
        }
    }
    if (threatCost) *threatCost = cost - base;
    return cost;
}

float Autopilot::ChooseHeight(float halfHeight, float apex, float camHalf) {
    const float reach = Occupied(halfHeight, apex);
    // Room at the top for a hop that a flap or a bounce makes higher than planned.
    const float lo = -camHalf + reach + 0.15f, hi = camHalf - reach - 0.6f;
    float bestCost = 1e9f, bestRisk = 0, best = chosen;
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
    auto* rb = player.GetComponent<Rigidbody>();
    auto* controls = player.GetComponent<PlayerController>();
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
    found.clear();
    Engine::Current().FindAllWithTag("Bird", found);
    for (GameObject* o : found)
        if (auto* s = o->GetComponent<SnotManEdit>(); s && s->latched) latched = true;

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

void Autopilot::Shoot(Player& player, double now) {
    auto* gun = player.GetComponent<LazerGun>();
    if (!gun || !gun->weaponUp || gun->Ammo() <= 0 || now - lastFire < kFireGap || Busy()) return;
    const GameObject* muzzle = gun->projectileExitPoint.Get();
    const Vector3 m = muzzle ? muzzle->transform.Position() : player.gameObject->transform.Position();
    bool fire = false;
    if (bossFight) {
        // Bewitched mines first; the rest of the gun for the boss, keeping a few for the next mine.
        fire = mineTarget && std::abs(mineAim.y - m.y) < 0.4f;
        if (!fire) fire = haveAim && std::abs(bossAim.y - m.y) < 0.9f && (!mineTarget || gun->Ammo() > 3);
    }
    if (!fire && (!bossFight || (!haveAim && !mineTarget && !mindbender)) && gun->Ammo() > 3) {
        // Between bosses, or against a boss bolts cannot hurt: clear a mine that sits in the way.
        for (const Threat& t : threats) {
            if (t.band || t.bounds.center.x < m.x + 1 || t.bounds.center.x > m.x + 14) continue;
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
    auto* gun = player.GetComponent<LazerGun>();
    const float health = player.CurrentHealth(), maxHealth = player.MaxHealth();
    for (const Ref<InventSlot>& slot : inventory->inventorySlot) {
        if (!slot || !slot->slotItem) continue;
        const int amount = slot->slotItem->amount;
        bool want = false;
        if (slot->contents == InventSlot::Contents::healthPotion) {
            want = health <= maxHealth * (1 - amount / 100.0f) &&
                   (health < maxHealth * 0.6f || player.IsPoisoned());
        } else if (slot->contents == InventSlot::Contents::powerPotion && gun) {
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
    auto ready = [](const char* name) -> GameObject* {
        GameObject* o = Engine::Current().Find(name);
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
    auto* ghost = player.GetComponent<GhostMode>();
    const bool ghostOn = ghost && ghost->ghostModeOn;
    if (!ghostOn && (diving || danger > 40) && press(ready("GhostButton"))) return;
    if (bossFight && press(ready("FlockButton"))) return;
    Inventory* inventory = Inventory::instance;
    const bool room = inventory && !inventory->CheckInventoryFull();
    if (room && press(ready("AirDropButton"))) return;
}
