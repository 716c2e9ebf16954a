#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Prefab.h"
#include "player/BoltTarget.h"
#include "player/Character.h"

class Collider;
class Player;
class Speech;

// The base of every boss. On its first frame it scales its health, speed and damage
// by the difficulty (and a luck roll); each frame it counts down to enrage, moves
// through its health phases at 80, 50, 20 and 5 %, and, when the scene asks for it,
// is immune while its origin is outside the view. Its death records the kill, drops
// loot, switches its colliders off, tells the boss sequencing and adds its points.
// Not made on its own: only the bosses are components.
class Bosses : public Character, public BoltTarget {
public:
    Ref<Player> player;
    Ref<Speech> speech;
    bool canTalk = false;
    bool rareLootDropped = false;
    Ref<GameObject> lootSpawnArea;   // scene: centre of the square loot lands in
    std::vector<Prefab> commonLoot;  // scene: 0 the health potion, 1 the power potion
    std::vector<Prefab> rareLoot;    // scene: one chosen at random
    bool noLoot = false;
    int healthPotionWeight = 80;
    float enrageTimer = 360;
    bool canEnrage = false;  // scene
    bool hasEnraged = false;
    float enrageBonus = 1.3f;
    bool finalBoss = false;  // set by the boss sequencing
    PoolVector<Ref<Collider>> colliders;
    bool specialsEnabled = false;
    bool bossRequiresImmunityCheck = false;  // scene
    Vector3 playerYPosition{};
    bool followPlayer = true;
    float damage = 0;     // scene: base damage of the boss's attacks
    int pointsToAdd = 0;  // scene
    int phase = 0;
    float healthMultiplyer = 1;  // scene: the boss's own factors on top of the difficulty's
    float speedMultiplyer = 1;
    float damageMultiplyer = 1;
    float moveSpeed = 2;  // scene
    bool targetAcquired = false;
    int healthPotsDropped = 0;
    int ammoPotsDropped = 0;

    bool entered = false;  // its first frame has run: it has been in play

    bool CanTalk() const { return canTalk; }
    // An endless run brings a beaten boss back as it first appeared: full health, phase 0,
    // calm, upright, colliders on, silent until its opening line. Each boss adds its own state.
    virtual void ReturnToFight();
    bool HasEnraged() const { return hasEnraged; }
    float Damage() const { return damage; }

protected:
    Bosses() = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Death() override;
    void Hurt() override;

    virtual void Enrage();
    virtual void Specials();
    virtual void Move();
    // Bosses show more than poison: each boss adds its own bools here.
    void SetAnimations() override;

    void Phases();
    void ChangePhase(int nextPhase) { phase = nextPhase; }
    // The boss's hit on the player: its damage times the difficulty's multiplier now,
    // so a full moon that comes during the fight bites at once.
    float HitDamage() const;
    // The Brutal kill achievement under `key`, once.
    void BrutalKillAchievement(std::string_view key);
    void CollidersActive(bool active);

private:
    void SetVariables();
    void CollectColliders();
    void EnrageTimer();
    void Immunity();
    void DropLoot();
    void GenerateLoot();
};
