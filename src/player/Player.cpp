/*
 * Turns the stored stat points and helmet choice into combat numbers once at start, then works out
 * face, gun, buttons and cooldowns anew on each Update. Start fetches the points' carrier first,
 * because damage, health and luck are all read from it. A summon sets its cooldown flag; Timers
 * counts down while that flag is up and clears it at zero, and SetAnimations shows it on the
 * button a frame at a time. Calls for traits, gun and statistics are passed on to sibling
 * components.
 */
#include "player/Player.h"

#include <cstdio>

#include "frontend/BossFight.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "game/ObjectPooler.h"
#include "game/PoolReset.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "player/GhostMode.h"
#include "player/LazerGun.h"
#include "player/Parachute.h"
#include "player/PersistantData.h"
#include "player/Traits.h"
#include "player/WholeNumber.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"

// The buttons' animators are set every frame: found once, then kept.
Animator* Player::ButtonAnimator(Ref<Animator>& found, const Ref<GameObject>& button) {
    if (!found && button) found = button->GetComponentInChildren<Animator>(true);
    return found.Get();
}

void Player::Awake() {
    Character::Awake();
    lazerGun = GetComponent<LazerGun>();
    ghostMode = GetComponent<GhostMode>();
    airDropOnCd = false;
    flockOnCd = false;
    // The air-drop length is set to 300 here whatever the field held before, while the flock keeps
    // its configured length and only its countdown is refilled.
    actualAirDropTimer = airDropTimer = 300;
    flockTimer = actualFlockTimer;
}

void Player::Start() {
    Character::Start();
    persistantData = PersistantData::instance;
    StatAdjustment();
    SetHelmet();
    luck = persistantData ? persistantData->luck : 0;
}

void Player::StatAdjustment() {
    maxDamage = 10;
    minDamage = 2;
    critChance = 5;
    hitRating = 88;
    // Without the home page's carrier (a play scene started on its own) no points were spent.
    const PersistantData* points = persistantData.Get();
    const int critical = points ? points->critical : 0;
    const int damagePoints = points ? points->damage : 0;
    const int hitPoints = points ? points->hit : 0;
    critChance = critical + 5;
    // Integer division makes the minimum rise by one for every five points, while the maximum
    // rises by one for each. Seven points give 2 + 14 / 10 = 3 and 10 + 7 = 17, so shots roll 3 to
    // 16.
    minDamage = 2 + (2 * damagePoints) / 10;
    maxDamage = 10 + (10 * damagePoints) / 10;
    hitRating = hitPoints + 88;
}

// Any nonzero stored value selects helmet 1; an absent key selects the plain one, 0.
void Player::SetHelmet() { ChangeHelmet(Prefs::GetInt(StoredKeys::RedHelmet, 0) != 0 ? 1 : 0); }

void Player::ChangeHelmet(int value) {
    if (head && value < static_cast<int>(helmets.size()))
        if (auto* sprite = head->GetComponent<SpriteRenderer>())
            sprite->sprite = helmets[static_cast<std::size_t>(value)];
    // The helmet's quarter comes before the health points, so the two multiply: 100 becomes 125,
    // and four points then add 40% of that for 175. Each bonus builds on the current maxHealth, so
    // a second call would raise it again.
    if (value == 1) maxHealth += maxHealth / 100 * 25;
    const int healthPoints = persistantData ? persistantData->health : 0;
    maxHealth += maxHealth * static_cast<float>(healthPoints) / 10;
    // Has to follow both raises, or the player would start below full health.
    currentHealth = maxHealth;
}

void Player::Update() {
    Character::Update();
    SetAnimations();
    Expressions();
    EquipWeapon();
    Unlockables();
    Timers();
}

void Player::SetAnimations() {
    Character::SetAnimations();
    if (Animator* a = ButtonAnimator(airDropAnimator, airDrop)) a->SetBool("OnCD", airDropOnCd);
    if (Animator* a = ButtonAnimator(flockAnimator, flock)) a->SetBool("OnCD", flockOnCd);
}

void Player::Expressions() {
    const bool bossActive = BossFight::inScene && BossFight::inScene->bossActive;
    const bool levelComplete = gameController && gameController->levelComplete;
    // A boss fight overrides the hurt face, and completing the level brings back the normal one
    // even at low health. Exactly half health already counts as hurt.
    std::size_t index = 0;
    if (bossActive)
        index = 2;
    else if (currentHealth / maxHealth * 100 <= 50 && !levelComplete)
        index = 1;
    if (mouth && index < expressions.size() && mouth->sprite != expressions[index])
        mouth->sprite = expressions[index];
}

void Player::EquipWeapon() {
    if (!lazerGun) return;
    // weaponUp is worked out at the end of this method, so the animator learns of a change made
    // there one frame later.
    if (myAnim) myAnim->SetBool("WeaponUp", lazerGun->weaponUp);
    const bool bossActive = BossFight::inScene && BossFight::inScene->bossActive;
    const bool ghostOn = ghostMode && ghostMode->ghostModeOn;
    const bool unlocked = traits && traits->weaponUnlocked && gameController && gameController->playerReady;
    // Ghost mode and weaponDisabled each keep the gun down. Otherwise a boss fight raises it for a
    // living player even without the unlock, and outside one it takes the unlocked trait and a
    // finished countdown.
    lazerGun->weaponUp = !ghostOn && !lazerGun->weaponDisabled && ((bossActive && !isDead) || unlocked);
}

void Player::Unlockables() {
    // A missing controller counts as hidden, so the buttons stay away until play has really begun,
    // and go again on death or once the scene is complete.
    const bool hidden =
        !gameController || !gameController->playerReady || isDead || gameController->sceneComplete;
    if (Animator* a = ButtonAnimator(airDropAnimator, airDrop))
        a->SetBool("AirDrop", !hidden && traits && traits->airDrop);
    if (Animator* a = ButtonAnimator(flockAnimator, flock))
        a->SetBool("Flock", !hidden && traits && traits->flock);
}

void Player::Timers() {
    char buf[16];
    if (airDropOnCd) {
        airDropTimer -= Time::DeltaTime();
        if (gameUi) gameUi->AirDropCd(WholeNumber(buf, airDropTimer));
    }
    // Refilling the timer as the flag clears means the next summon starts from the full length,
    // and this test does not pass again on the next frame.
    if (airDropTimer <= 0) {
        airDropOnCd = false;
        airDropTimer = actualAirDropTimer;
    }
    if (flockOnCd) {
        flockTimer -= Time::DeltaTime();
        if (gameUi) gameUi->FlockCd(WholeNumber(buf, flockTimer));
    }
    if (flockTimer <= 0) {
        flockOnCd = false;
        flockTimer = actualFlockTimer;
    }
}

PlayerStatistics* Player::Statistics() const { return GetComponent<PlayerStatistics>(); }

// Looks the component up on each call and does nothing when it is absent; the forwards below work
// the same way.
void Player::PoisonCount() {
    if (Traits* t = GetComponent<Traits>()) t->PoisonCount();
}

void Player::ActivateCallFlock() {
    if (Traits* t = GetComponent<Traits>()) t->ActivateCallFlock();
}

void Player::ActivateGhost() {
    if (Traits* t = GetComponent<Traits>()) t->ActivateGhost();
}

void Player::ActivateCheatDeath() {
    if (Traits* t = GetComponent<Traits>()) t->ActivateCheatDeath();
}

void Player::FireGun() {
    if (LazerGun* gun = GetComponent<LazerGun>()) gun->Fire();
}

bool Player::AmILucky(std::string_view reason) {
    // Needed because the roll spans 0 to 100 and passes when it is not above luck: with no luck at
    // all, a roll of 0 would still succeed.
    if (luck <= 0) return false;
    const int r = Random::Range(0, 101);
    if (luck < r) return false;
    char line[96];
    const int n =
        std::snprintf(line, sizeof line, "(Luck) %.*s", static_cast<int>(reason.size()), reason.data());
    ShowFloatingText({line, n > 0 ? static_cast<std::size_t>(n) : 0}, 0, 1, Color::White(), 18, 1);
    return true;
}

int Player::Damage() {
    damage = Random::Range(minDamage, maxDamage);
    return damage;
}

void Player::UseAirDrop() {
    if (airDropOnCd) return;
    GameObject* crate = ObjectPooler::instance ? ObjectPooler::instance->SpawnFromPool("AirDrop") : nullptr;
    // The parachute stands idle until release is set, then picks its entry point and falls. The
    // cooldown below starts even if the pool gave no crate.
    if (crate)
        if (auto* parachute = crate->GetComponent<Parachute>()) parachute->release = true;
    // The timer is full at this point, so a lucky call takes a fifth off the wait: 300 - 60 leaves
    // 240.
    if (AmILucky("Reduced Cooldown!")) airDropTimer -= actualAirDropTimer / 5;
    airDropOnCd = true;
}

void Player::CallFlock() {
    if (flockOnCd) return;
    if (ObjectPooler* pooler = ObjectPooler::instance) {
        // A bird the pool cannot supply is skipped, and the cooldown starts however many came.
        for (int i = 0; i < pooler->flockAmount; ++i)
            if (GameObject* bird = pooler->SpawnFromPool("Flock"))
                if (auto* f = bird->GetComponent<PoolReset>()) f->ResetFromPool();
    }
    if (AmILucky("Reduced Cooldown!")) flockTimer -= actualFlockTimer / 5;
    flockOnCd = true;
}

Vector2 Player::Velocity() const { return myRb ? myRb->Velocity() : Vector2{}; }

Routine Player::Invul() {
    isImmune = true;
    co_await Wait(2);
    isImmune = false;
}

void Player::CastSecondWind(float percentage) { StartRoutine(SecondWind(percentage)); }

Routine Player::SecondWind(float percentage) {
    float secondsLeft = 10;
    // The total is fixed when the heal begins and paid in ten parts, a second apart, the first at
    // once: 30 percent of 200 is 60, so 6 a tick. Reaching full health or zero ends it early, so
    // it cannot bring back a dead player.
    const float totalHeal = percentage * maxHealth / 100;
    while (secondsLeft > 0 && 0 < currentHealth && currentHealth < maxHealth) {
        Heal(totalHeal / 10);
        co_await Wait(1);
        secondsLeft -= 1;
        Log::Debug("SecondWind ticks");
    }
}

void Player::Death() {
    Character::Death();
    if (auto* stats = GetComponent<PlayerStatistics>()) stats->DeathCount();
    // With the collider off before ShowGameOver runs, the dead body makes no further contacts
    // behind that screen.
    if (auto* body = GetComponent<Collider>()) body->SetEnabled(false);
    if (gameController) gameController->ShowGameOver();
}
