/*
 * Holds the life cycle the bosses share. Start finds the player and then scales the scene's
 * figures once; Update counts down to enrage, follows the health phases and, if asked, sets
 * immunity, while movement is left for each boss to call. Death pays out loot and points and
 * reports to BossController. A boss that returns in an endless run gets ReturnToFight and no
 * second Start, so the scaled figures are kept and the enrage bonus is taken off again.
 */
#include "bosses/Bosses.h"

#include "bosses/BossController.h"
#include "bosses/Speech.h"
#include "frontend/DebugMode.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Prefs.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "progression/StoredKeys.h"

namespace {
// The difficulty's factors; a scene without its settings plays at Normal's.
float HealthFactor() {
    return GameSettings::instance ? GameSettings::instance->BossHealthMultiplyer() : 1.0f;
}
float SpeedFactor() { return GameSettings::instance ? GameSettings::instance->BossMoveSpeed() : 1.0f; }
float DamageFactor() { return GameSettings::instance ? GameSettings::instance->DamageMultiplyer() : 1.0f; }
}  // namespace

void Bosses::Awake() {
    Character::Awake();
    speech = GetComponent<Speech>();
    followPlayer = true;
    specialsEnabled = false;
    phase = 0;
    enrageBonus = 1.3f;
    healthPotionWeight = 80;
    enrageTimer = 360;
    SetName(gameObject->Name());
}

void Bosses::Start() {
    Character::Start();
    if (gameController) {
        // SetVariables rolls the player's luck, so the player must be known before it runs.
        player = gameController->player;
        gameController->finalBoss = finalBoss;
        if (!camController) camController = gameController->camController;
    }
    noLoot = finalBoss;
    entered = true;
    SetVariables();
    CollectColliders();
    // Entering from outside the view, it is immune from its very first physics step.
    if (bossRequiresImmunityCheck) Immunity();
    if (DebugMode::debugMode) DebugMode::debugMode->DebugBoss(maxHealth, moveSpeed, damage);
}

// Multiplies the fields in place, so a second call would scale them twice; Start is the one
// caller. For example, health 100 with factors 1.5 and 1.2 becomes 180, and a lucky roll takes a
// tenth off, leaving 162.
void Bosses::SetVariables() {
    maxHealth = maxHealth * (HealthFactor() * healthMultiplyer);
    moveSpeed = moveSpeed * (SpeedFactor() * speedMultiplyer);
    damage = damage * (DamageFactor() * damageMultiplyer);
    if (player && player->AmILucky("Boss health reduced!")) maxHealth = maxHealth - maxHealth / 10;
    currentHealth = maxHealth;
}

void Bosses::CollectColliders() {
    colliders.clear();
    PoolVector<Collider*> found;  // a boss enters mid-play: its lists stay off the heap
    gameObject->GetComponentsInChildren(found, true);
    for (Collider* c : found) colliders.emplace_back(c);
}

void Bosses::Update() {
    Character::Update();
    if (DebugMode::debugMode) DebugMode::debugMode->DebugBossDuration(isDead);
    EnrageTimer();
    Phases();
    if (bossRequiresImmunityCheck) Immunity();
}

void Bosses::EnrageTimer() {
    if (!canEnrage || hasEnraged) return;
    if (enrageTimer <= 0) {
        enrageTimer = 0;
        Enrage();
        hasEnraged = true;
    } else {
        enrageTimer -= Time::DeltaTime();
    }
}

void Bosses::Enrage() {
    // Both EnrageTimer and Phases call this, the latter every frame between 5 and 20 percent.
    // Without the check, speed and damage would grow by the bonus each time.
    if (hasEnraged) return;
    ShowFloatingText("ENRAGED", 0, 1, Color::Red(), 18, 1);
    moveSpeed = moveSpeed * enrageBonus;
    damage = enrageBonus * damage;
    if (DebugMode::debugMode) DebugMode::debugMode->DebugBoss(maxHealth, moveSpeed, damage);
    hasEnraged = true;
}

void Bosses::Phases() {
    // A percentage, so 90 of 200 gives 45 and phase 2. From 80 up and below 5 no branch changes
    // the phase, so it keeps its last value.
    const float p = currentHealth / maxHealth * 100;
    if (p >= 50 && p < 80) {
        ChangePhase(1);
    } else if (p >= 20 && p < 50) {
        ChangePhase(2);
    } else if (p >= 5 && p < 20) {
        if (canEnrage) Enrage();
        ChangePhase(3);
    } else if (p < 5 && !isDead) {
        if (speech) speech->Talk("Death");
    }
}

void Bosses::Immunity() {
    const CameraController* cam = camController.Get();
    if (!cam) return;
    const Vector3 at = transform().Position();
    const float w = cam->cameraSize.x;
    const float h = cam->cameraSize.y;
    // The view is taken as centred on the origin, with cameraSize reaching to its edges; exactly
    // on an edge counts as inside. With no camera the flag keeps its value.
    isImmune = at.x > w || at.x < -w || at.y > h || at.y < -h;
}

void Bosses::CollidersActive(bool active) {
    for (const Ref<Collider>& c : colliders)
        if (c) c->SetEnabled(active);
}

void Bosses::Specials() { specialsEnabled = gameController && gameController->specialsEnabled; }

void Bosses::Move() {
    if (!followPlayer) return;
    const float h = camController ? camController->cameraSize.y : 0;
    const float playerY = player ? player->transform().Position().y : 0;
    // Keeps the boss a third of h away from the top and bottom: with h = 6 the range is -4 to 4.
    // With no player it heads for 0.
    const float targetY = Mathf::Clamp(playerY, h / 3 - h, h - h / 3);
    const Vector3 at = transform().Position();
    playerYPosition = {at.x, targetY, 0};
    const Vector3 next = Vector3::MoveTowards(at, playerYPosition, moveSpeed * Time::DeltaTime());
    transform().SetPosition(next);
    if (next.y == targetY && player) targetAcquired = true;
}

void Bosses::SetAnimations() { Character::SetAnimations(); }

float Bosses::HitDamage() const { return damage * DamageFactor(); }

void Bosses::Hurt() {
    if (speech) speech->Talk("Hurt");
}

void Bosses::Death() {
    Character::Death();
    if (DebugMode::debugMode) DebugMode::debugMode->DebugBossDuration(true);
    if (player)
        if (auto* stats = player->GetComponent<PlayerStatistics>()) stats->BossKilled();
    if (!noLoot) DropLoot();
    CollidersActive(false);
    if (BossController::instance) BossController::instance->RemoveFromList();
    if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(pointsToAdd));
    // Update may still run on a dead boss; a full timer puts a late enrage six minutes off.
    enrageTimer = 360;
    canTalk = false;
    if (speech) speech->BossDown();
}

void Bosses::DropLoot() {
    if (finalBoss) return;
    const int difficulty = gameController ? gameController->gameDifficulty : 0;
    int n = 2;
    switch (difficulty) {
        case 1:
        case 2:
            // Range leaves out its upper bound, so this gives 1 or 2; a lucky roll below can make
            // it 3.
            n = Random::Range(1, 3);
            break;
        case 3:
            n = 1;
            break;
        default:
            break;
    }
    if (difficulty >= 1 && difficulty <= 3 && player && player->AmILucky("Additional loot!")) n += 1;
    for (int i = 0; i < n; ++i) GenerateLoot();
}

void Bosses::GenerateLoot() {
    const int r = Random::Range(0, 101);
    const Traits* traits = player ? player->GetComponent<Traits>() : nullptr;
    const bool parachuteUnlocked = traits ? traits->CheckAbility(StoredKeys::RareLootParachute)
                                          : Prefs::GetInt(StoredKeys::RareLootParachute, 0) != 0;
    const int difficulty = gameController ? gameController->gameDifficulty : 0;
    // r runs from 0 to 100, so 16 of 101 values pass the first test. A rare item falls at most
    // once per fight, never at difficulty 0, and not once the parachute is unlocked.
    const bool rare =
        r >= 85 && !parachuteUnlocked && !rareLootDropped && difficulty >= 1 && !rareLoot.empty();
    if (rare) rareLootDropped = true;
    const int s = Random::Range(0, 101);
    const Prefab* item = nullptr;
    if (!rare) {
        if (commonLoot.size() < 2) {
            Log::Write("No common loot on " + gameObject->Name());
            return;
        }
        // With a weight of 80, rolls of 81 to 100 give commonLoot[1] and 0 to 80 give
        // commonLoot[0].
        if (s > healthPotionWeight) {
            ammoPotsDropped += 1;
            item = &commonLoot[1];
        } else {
            healthPotsDropped += 1;
            item = &commonLoot[0];
        }
    } else {
        item = &rareLoot[static_cast<std::size_t>(Random::Range(0, static_cast<int>(rareLoot.size())))];
    }
    const Vector3 centre = lootSpawnArea ? lootSpawnArea->transform.Position() : transform().Position();
    // Each axis is shifted by up to 3 either way, so items land in a square 6 wide around the
    // centre.
    const float a = Random::Range(-3.0f, 3.0f);
    const float b = Random::Range(-3.0f, 3.0f);
    Instantiate(*item, {centre.x + a, centre.y + b, 0}, 0);
}

void Bosses::ReturnToFight() {
    CancelInvoke();
    // Routines left from the last fight are stopped first, so none wakes up and alters the state
    // reset below.
    StopAllRoutines();
    // Division undoes Enrage and needs the same enrageBonus and the flag still set: 13 / 1.3 gives
    // 10 back. A boss that never enraged keeps its figures.
    if (hasEnraged) {
        moveSpeed /= enrageBonus;
        damage /= enrageBonus;
    }
    hasEnraged = false;
    enrageTimer = 360;
    phase = 0;
    isDead = false;
    isImmune = false;
    isPoisoned = false;
    currentHealth = maxHealth;
    rareLootDropped = false;
    canTalk = false;
    targetAcquired = false;
    followPlayer = true;
    healthPotsDropped = ammoPotsDropped = 0;
    CollidersActive(true);
    if (myRb) {
        myRb->SetVelocity({0, 0});
        myRb->SetRotation(0);
    }
    transform().SetRotation(0);
    if (speech) speech->openingSpeech = speech->deathSpeech = speech->mute = speech->isSpeaking = false;
    // Start does not run again for a returning boss, so the flag it handed over is set here anew.
    if (gameController) gameController->finalBoss = finalBoss;
}

void Bosses::BrutalKillAchievement(std::string_view key) {
    if (!gameController || gameController->gameDifficulty <= 2) return;
    if (Prefs::GetInt(key, 0) != 0) return;
    Prefs::SetInt(key, 1);
    gameController->AchievementUnlocked();
}
