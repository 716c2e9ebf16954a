#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "player/Character.h"
#include "progression/Pilot.h"

class GameUI;
class GhostMode;
class LazerGun;
class PersistantData;
class SpriteRenderer;

// The player's character: its combat stats, fixed at the first frame from the stat
// points spent on the home page; the air-drop and flock summons and their cooldowns;
// helmet and expressions; when the gun is raised; the luck roll; a short
// invulnerability after a revive; the second-wind heal; and death, which ends the run.
class Player : public Character, public Pilot {
public:
    Ref<PersistantData> persistantData;
    Ref<GameUI> gameUi;  // scene
    Ref<LazerGun> lazerGun;
    int luck = 0;
    int damage = 0;      // the last shot damage rolled
    int maxDamage = 10;  // excluded from the roll
    int minDamage = 2;
    int critChance = 5;
    int hitRating = 88;
    Ref<GameObject> airDrop;  // scene: the air-drop button, bools "AirDrop" and "OnCD"
    bool airDropOnCd = false;
    float actualAirDropTimer = 300;
    float airDropTimer = 300;
    Ref<GameObject> flock;  // scene: the flock button, bools "Flock" and "OnCD"
    bool flockOnCd = false;
    float actualFlockTimer = 60;  // scene
    float flockTimer = 60;
    Ref<GameObject> head;                  // scene: carries the helmet's sprite renderer
    std::vector<std::string> helmets;      // scene: plain, red
    Ref<SpriteRenderer> mouth;             // scene
    std::vector<std::string> expressions;  // scene: normal, hurt, facing a boss

    // Stats are fixed before the flight controls read the maximum health.
    int ExecutionOrder() const override { return -20; }

    GameUI* ReturnUi() const { return gameUi.Get(); }
    int CritChance() const { return critChance; }
    int HitRating() const { return hitRating; }

    // The pilot, as the run, its screens and the save file reach it.
    float MaxHealth() const override { return Character::MaxHealth(); }
    float CurrentHealth() const override { return Character::CurrentHealth(); }
    void SetCurrentHealth(float value) override { Character::SetCurrentHealth(value); }
    void TakeDamage(float amount) override { Character::TakeDamage(amount); }
    bool WasHit() const override { return hit; }
    Vector3 Position() const override { return transform().Position(); }
    PlayerStatistics* Statistics() const override;
    void PoisonCount() override;
    void ActivateCallFlock() override;
    void ActivateGhost() override;
    void ActivateCheatDeath() override;
    void FireGun() override;

    // Succeeds with a chance of (luck + 1) in 101 and then shows "(Luck) " + reason.
    bool AmILucky(std::string_view reason);
    // Rolls the shot damage in [minDamage, maxDamage).
    int Damage();
    void UseAirDrop();
    void CallFlock();
    Vector2 Velocity() const;
    // Two seconds of immunity; the caller starts it.
    Routine Invul();
    void CastSecondWind(float percentage);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void SetAnimations() override;
    void Death() override;

private:
    void StatAdjustment();
    void SetHelmet();
    void ChangeHelmet(int value);
    void Expressions();
    void EquipWeapon();
    void Unlockables();
    void Timers();
    Routine SecondWind(float percentage);

    Ref<GhostMode> ghostMode;
    Ref<Animator> airDropAnimator;
    Ref<Animator> flockAnimator;
    static Animator* ButtonAnimator(Ref<Animator>& found, const Ref<GameObject>& button);
};
