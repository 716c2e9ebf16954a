#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/EventSource.h"
#include "platform/physics/Bounds.h"

class Bosses;
class Collider;
class CorkScrew;
class FloatingMines;
class GameController;
class GameObject;
class GhostMode;
class LazerGun;
class Player;
class PlayerController;
class Rigidbody;
class SnotManEdit;
class StormStrike;
class TRex;
class Widget;

struct AutopilotSettings {
    // Seconds from seeing something to the finger landing: about a person's.
    float reactionDelay = 0.2f;
    // Typed on the home page when the name field is empty.
    std::string name = "Autopilot";
    // Picked on the home page; -1 keeps the one shown.
    int difficulty = -1;
    // Goes through the home page (name, difficulty, play) when it is up.
    bool homePage = true;
    // Taps through the end screens into the next run.
    bool playAgain = true;
    // The pilot's own randomness (its reaction times); never the game's.
    std::uint64_t seed = 1;
};

// A player that never tires. It reads the scene as a player sees it (its own height
// and speed, what flies at it and how fast, the storm's warning flicker, crates, the
// boss and its attacks, the HUD) and acts only through a player's controls: taps on
// the screen to fly, taps on the fire control, the potion slots and the ability
// buttons, and typing on the home page. Everything it does reaches the game as input
// events a reaction delay after it saw their cause, so it can be recorded and played
// back like a person's run.
class Autopilot : public EventSource {
public:
    explicit Autopilot(AutopilotSettings settings);

    void Poll(InputSystem& input) override;

    const AutopilotSettings& Settings() const { return settings; }
    int Taps() const { return taps; }

    // One thing seen on screen that can hurt: where it is and how it moves.
    struct Threat {
        Bounds bounds;
        Vector2 velocity;
        // For a strike that fills the width: when it can hurt, from now.
        bool band = false;
        float from = 0, to = 0;
    };

private:
    struct Action {
        double due = 0;
        enum class Kind { Tap, Type } kind = Kind::Tap;
        bool flight = false;  // a flight tap (counted in the climb forecast)
        Vector2 at{};
        std::string text;
    };
    struct Track {
        Ref<Collider> collider;
        Vector2 center{};
        Vector2 velocity{};
        double seen = 0;
        bool live = false;
        bool bombLocked = false;
        float lockY = 0;
    };

    // What the pilot asks of an object it sees, looked up once per object: the lookups
    // cost more than the rest of its look at the sky. Objects of the scene keep their
    // components; a destroyed one reads as gone and is looked up afresh if seen again.
    struct Known {
        Ref<GameObject> object;
        std::vector<Ref<Collider>> colliders;
        Ref<SnotManEdit> snot;
        Ref<FloatingMines> mine;
        bool bomb = false;
        Ref<Bosses> boss;  // on the object or a parent
        bool rex = false;
        Ref<CorkScrew> cork;
    };
    const Known& Know(GameObject* o);
    // A part of the player's own object, looked up again only when it is gone or the
    // player is a new one: the pilot asks for the same few parts every frame.
    template <class T, class Owner>
    static T* Part(const Owner& owner, Ref<T>& part) {
        T* t = part.Get();
        if (!t || t->IsDestroyed() || t->gameObject != owner.gameObject) {
            part = owner.template GetComponent<T>();
            t = part.Get();
        }
        return t;
    }

    double Now() const;
    float Reaction();
    void Schedule(double due, Vector2 at, bool flight);
    void ScheduleType(double due, std::string text);
    void RunDueActions(InputSystem& input, double now);
    bool Busy() const;
    bool StillWanted() const;
    bool TapWidget(Widget* widget, double now);
    bool TapObject(const char* name, double now);
    Vector2 FreeSpot() const;
    static bool Visible(const GameObject* o);

    void HomePage(double now);
    void Play(double now);

    // What the pilot looks for by tag and by name, collected in one walk over the scene's
    // active objects a frame: several finds, each a walk over every object, cost more than
    // all the rest of its look.
    enum Tagged { Hazards, Bullets, BossParts, Vulnerable, Birds, Parachutes, kTaggedCount };
    enum Named { Crosshair, Explosion, GhostButton, FlockButton, AirDropButton, kNamedCount };
    static constexpr std::array<std::string_view, kTaggedCount> kTagNames = {
        "Hazard", "Bullet", "Boss", "Vulnerable", "Bird", "Parachute"};
    static constexpr std::array<std::string_view, kNamedCount> kObjectNames = {
        "Crosshair", "Explosion", "GhostButton", "FlockButton", "AirDropButton"};
    // Fills `tagged` (each tag's objects, as FindAllWithTag lists them) and `named` (the
    // first object of each name, as Find answers).
    void LookAround();

    // Sight: what can hurt, the boss's weak spots and habits, crates.
    void SeeThreats(Player& player, double now);
    // The track of collider `c` (tagged `tag`), made or brought up to date with where it is now.
    Track& Follow(Collider* c, const Bounds& b, const char* tag, double now);
    void SeeCrate(const Vector3& me);
    void SeeBlimp(double now);
    void SeeStorm(double now);
    // Flight: the height to hold and the taps that hold it.
    void Fly(Player& player, double now);
    // Each threat at three moments of its passing: where the player can be then, where
    // the threat is and what meeting it costs. Worked out once for all the heights tried.
    struct Foreseen {
        float low, high;  // the player's reach
        float tyLo, tyHi;
        float cost;
    };
    void ForeseeThreats();
    float HeightCost(float center, float reach, float* threatCost = nullptr) const;
    float ChooseHeight(float halfHeight, float apex, float camHalfHeight);
    // The other controls: fire, potions, abilities.
    void Shoot(Player& player, double now);
    void Drink(Player& player, double now);
    void UseAbilities(Player& player, double now);

    AutopilotSettings settings;
    std::mt19937_64 rng;
    std::vector<Action> actions;
    std::vector<Track> tracks;
    std::vector<Threat> threats;
    std::vector<Foreseen> foreseen;
    // This frame's look around; the "Bird"-tagged objects are seen for threats, then checked
    // for the snot man.
    std::array<std::vector<GameObject*>, kTaggedCount> tagged;
    std::array<GameObject*, kNamedCount> named{};
    std::unordered_map<const GameObject*, Known> known;
    int taps = 0;

    Ref<GameController> game;
    // The play scene's one TRex and one storm strike: scene objects, found once.
    Ref<TRex> rexFound;
    Ref<StormStrike> strikeFound;
    Ref<LazerGun> gunPart;
    mutable Ref<Rigidbody> bodyPart;
    Ref<PlayerController> controlsPart;
    Ref<GhostMode> ghostPart;
    double lastHomeStep = -10;
    double endSeen = -1;
    double lastFlightTap = -10;
    double lastTapDone = -10;
    double lastFire = -10;
    double lastPotion = -10;
    double lastAbility = -10;
    double strikeSeen = -1;
    bool diving = false;
    float chosen = 0;
    float gravity = 7.36f;
    float flightTapY = 0, flightApex = 1.5f, flightHalfHeight = 0.8f;
    float flightY = 0, flightVy = 0;
    float preferred = 0;
    float preferWeight = 0.35f;
    float danger = 0;  // the cost of the best height: high when a hit looks unavoidable
    bool bossFight = false;
    Vector2 bossAim{};
    bool haveAim = false;
    bool crate = false;
    bool mineTarget = false;
    bool mindbender = false;
    Vector2 mineAim{};
    float mineWorth = 0;
    bool ram = false;
    float ramTop = 0;
    double rexBite = -1;
    bool rexBiting = false;
    double crosshairLock = -1;
    Vector2 crateAt{};
};
