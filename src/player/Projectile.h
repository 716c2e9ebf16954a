#pragma once
#include "platform/core/Scene.h"

class BoltTarget;
class Character;
class Collider;
class Player;
class PlayerStatistics;
class Rigidbody;
class Traits;

// A flying shot: one of the player's laser bolts, or a boss's bullet (`bullet`).
// A bolt rolls its miss and critical chances on its first frame from the player's
// stats, flies straight, and on its first contact deals its damage to the boss part
// it touched (three times on a "Vulnerable" part of some bosses) or is deflected by
// a charging CorkScrew. A bullet never misses or crits and hurts the player it meets.
class Projectile : public Component {
public:
    Ref<Player> player;
    Ref<PlayerStatistics> playerStatistics;
    Ref<Traits> traits;
    Ref<Rigidbody> myRb;
    bool critical = false;
    float moveSpeed = 0;  // template: along the projectile's own -x (negative flies right)
    float damage = 0;
    float deathTimer = 1;  // template: lifetime in seconds
    bool bullet = false;   // template: a boss bullet rather than a player bolt
    bool missed = false;
    bool deflect = false;
    // Set by the gun on the upgraded gun's free bolt: not a shot fired, so its hit is not counted either.
    bool extraBolt = false;

    bool isCritical() const { return critical; }
    // The damage dealt to a boss; shows "Critical Hit!" and records the highest critical.
    float PlayerDamage();
    float Damage() const { return damage; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // Deals `amount` to `boss` and counts the shot as a hit when it landed.
    void Strike(Character* boss, float amount);
    // The rules per boss; false when the bolt was deflected and flies on.
    bool HitBoss(BoltTarget* boss, const Collider* part);
    // A shot fired that landed: counted for the run's accuracy.
    void CountHit();

    bool landed = false;  // the damage or hit of this shot is dealt
};
