/*
 * Start settles a bolt's miss, critical and damage once, Update then moves the shot, and a trigger
 * contact spends it. OnTriggerEnter hands the contact to HitBoss and Strike when a BoltTarget sits
 * at or above the collider, and otherwise deals with the player or a hazard itself. The landed
 * flag, set once damage or a hit is dealt, makes later contacts do nothing.
 */
#include "player/Projectile.h"

#include "frontend/AudioController.h"
#include "frontend/DebugMode.h"
#include "game/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/BoltTarget.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"

void Projectile::Start() {
    Component::Start();
    GameController* game = GameController::instance;
    if (game) player = game->player;
    if (player) {
        playerStatistics = player->GetComponent<PlayerStatistics>();
        traits = player->GetComponent<Traits>();
    }
    myRb = GetComponent<Rigidbody>();

    if (!bullet && player) {
        // With a hitRating of 88, a roll of 89 misses and a roll of 88 still hits. Turning the
        // collider off lets the missed bolt fly on without touching anything until deathTimer
        // removes it.
        const int r = Random::Range(0, 101);
        if (player->hitRating < r) {
            if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
            player->ShowFloatingText("Miss", 0, 1, Color::White(), 18, 1);
            missed = true;
        }
        if (!missed) {
            const int c = Random::Range(0, 101);
            // A critChance of 5 is met by rolls 0 to 5. The tripled value stays in damage, so
            // PlayerDamage must not multiply it again.
            if (player->critChance >= c) {
                critical = true;
                damage *= 3;
            }
        }
    }
    Destroy(gameObject, deathTimer);
    if (bullet && DebugMode::debugMode) DebugMode::debugMode->DebugBoss(damage);
}

void Projectile::Update() {
    Component::Update();
    const float speed = deflect ? -moveSpeed : moveSpeed;
    // Along the projectile's own axes: (-1, 0) turned by its rotation.
    const float radians = transform().Rotation() * Mathf::Deg2Rad;
    const float step = speed * Time::DeltaTime();
    transform().Translate({-std::cos(radians) * step, -std::sin(radians) * step, 0});
}

// Call it only when the blow is dealt, since it shows the text and updates the record. HitBoss
// triples the result afterwards: a base damage of 10 with a critical records 30, while a
// vulnerable part is dealt 90.
float Projectile::PlayerDamage() {
    if (critical) {
        if (player) player->ShowFloatingText("Critical Hit!", 0, 1, Color::Red(), 20, 1);
        if (playerStatistics && damage > playerStatistics->highestCrit)
            playerStatistics->highestCrit = damage;
    }
    return damage;
}

void Projectile::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    // Removal waits for the frame's end, so a second part met meanwhile must not take the shot again.
    if (!other || landed) return;
    BoltTarget* boss = other->GetComponentInParent<BoltTarget>();
    if (!boss) {
        if (auto* target = other->GetComponent<Player>()) {
            target->TakeDamage(damage);
            landed = true;
        }
        // Mines and bombs lose armour or blow up to a bolt: that is a hit too.
        if (!bullet && other->CompareTag("Hazard")) {
            CountHit();
            landed = true;
        }
        Destroy(gameObject);
        return;
    }
    if (HitBoss(boss, other)) Destroy(gameObject);
}

bool Projectile::HitBoss(BoltTarget* boss, const Collider* part) {
    const bool vulnerable = part->CompareTag("Vulnerable");
    // A target that is not a Character has no health to lower, so the bolt is used up without
    // effect.
    Character* body = dynamic_cast<Character*>(boss);
    if (!body) return true;
    switch (boss->TakesBolts()) {
        case BoltTarget::Bolts::Armoured:
            if (vulnerable) {
                Strike(body, PlayerDamage() * 3);
            } else if (GameController::instance && GameController::instance->specialsEnabled) {
                if (AudioController::instance) AudioController::instance->PlayAudioSFX("Ricochet");
                // The object is kept and landed stays false, so the bolt flies back and can still
                // strike something.
                deflect = true;
                return false;
            }
            return true;
        case BoltTarget::Bolts::VulnerablePart:
            Strike(body, vulnerable ? PlayerDamage() * 3 : PlayerDamage());
            return true;
        case BoltTarget::Bolts::Plain:
            Strike(body, PlayerDamage());
            return true;
        case BoltTarget::Bolts::Spent:
            break;
    }
    return true;
}

void Projectile::Strike(Character* boss, float amount) {
    landed = true;
    // Health is compared around the call so that a blow which takes nothing off the boss spends
    // the shot without counting as a hit.
    const float before = boss->CurrentHealth();
    boss->TakeDamage(amount);
    if (boss->CurrentHealth() < before) CountHit();
}

void Projectile::CountHit() {
    if (!bullet && !extraBolt && playerStatistics) playerStatistics->ShotHit();
}
