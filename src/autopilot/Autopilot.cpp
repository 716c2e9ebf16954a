/*
 * Turns the pilot's decisions into delayed input events and runs its frame-by-frame loop. `Poll`
 * first sends the queued actions that have come due, then lets `Play` or `HomePage` look at the
 * scene and queue more, so a decision reaches the game in a later frame at the earliest. Flight
 * taps share the queue with button taps and typing but can be dropped at the last moment and do
 * not count as busy. Due times are on the unscaled clock, so a change in the game's time scale
 * does not stretch the delays.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>

#include "autopilot/AutopilotValues.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "player/Player.h"

using namespace AutopilotValues;

namespace {
// An object counts as within itself, and a null `o` gives false.
bool Within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// `settings` is declared before `rng`, so it already holds the moved value when `rng` reads the
// seed from it; the order of those two members matters.
Autopilot::Autopilot(AutopilotSettings s) : settings(std::move(s)), rng(settings.seed) {
    actions.reserve(32);
    tracks.reserve(64);
    threats.reserve(64);
    for (auto& list : tagged) list.reserve(64);
}

double Autopilot::Now() const { return Time::UnscaledTimeExact(); }

float Autopilot::Reaction() {
    // People are not metronomes: from 85% to 115% of the setting.
    std::uniform_real_distribution<float> spread(0.85f, 1.15f);
    // The default 0.2 s comes out between 0.17 and 0.23 s. A call also advances `rng`, so an extra
    // one shifts the later delays of a seeded run.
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
    // Walks in queue order, not by due time. Erasing moves the next action into slot `i`, so `i`
    // advances only past actions that stay.
    for (std::size_t i = 0; i < actions.size();) {
        Action& a = actions[i];
        if (a.due > now + 1e-9 || (a.kind == Action::Kind::Tap && tapped)) {
            ++i;
            continue;
        }
        // Judged at landing time, since height and speed have changed during the delay. A dropped
        // tap leaves `tapped` unset, so another due tap can still go out this frame.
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
    auto* rb = Part(*player, bodyPart);
    if (!rb) return true;
    const float y = player->gameObject->transform.Position().y, vy = rb->Velocity().y;
    const float camHalf = g->GetCamController()->cameraSize.y;
    // Refuses a tap whose climb would carry the player past the top edge, unless it is falling at
    // 3 or faster; a dive does not lift this limit. With a half height of 0.8, an apex of 1.5 and
    // a `camHalf` of 5, it starts above y = 2.65.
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

bool Autopilot::Visible(const GameObject* o) { return o && o->ActiveInHierarchy(); }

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
    // True means queued, not pressed: the point is fixed now and does not follow a widget that
    // moves during the delay.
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
    // With each try covered, the first is used anyway, so this tap may land on a widget.
    return {w * 0.45f, h * 0.55f};
}
// ---- Play ----------------------------------------------------------------------------------

void Autopilot::Play(double now) {
    GameController* g = GameController::instance;
    // A new run starts afresh: taps still queued for the last one are dropped, so they cannot land
    // on this one's screen.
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
        // A pause without a visible revive button is left alone, as `TapObject` then queues
        // nothing.
        if (!Busy()) TapObject("ReviveButton", now);
        return;
    }
    if (!g->playerReady || g->sceneComplete || player->IsDead()) return;

    SeeThreats(*player, now);
    Fly(*player, now);
    // The order sets priority: a fire tap queued here makes `Busy` true, so potions and abilities
    // wait until it has landed.
    Shoot(*player, now);
    Drink(*player, now);
    UseAbilities(*player, now);
}
