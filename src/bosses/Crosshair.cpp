/*
 * Alternates between search and strike. FindPlayer slides the sight and sets playerLocked; Fire
 * then takes over through timed waits, with rocketFired keeping it to one run, and ends in
 * PlayerSearch, which clears both flags and refills the search timer.
 */
#include "bosses/Crosshair.h"

#include "bosses/Airship.h"
#include "frontend/AudioController.h"
#include "game/GameController.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"

void Crosshair::Start() {
    Component::Start();
    if (GameController::instance) player = GameController::instance->player;
    airship = GetComponentInParent<Airship>();
    playerLocked = false;
}

void Crosshair::Update() {
    Component::Update();
    GameController* game = GameController::instance;
    if ((player && player->IsDead()) || (game && game->gamePaused)) return;
    if (!airship || airship->IsDead()) {
        Destroy(gameObject);
        return;
    }
    FindPlayer();
}

void Crosshair::FindPlayer() {
    const float playerY = player ? player->transform().Position().y : 0;
    if (!playerLocked) {
        // Used up on the first searching frame, so one call to Enraged doubles the speed once,
        // from 3 to 6, and not during a lock.
        if (enraged) {
            moveSpeed *= 2;
            enraged = false;
        }
        transform().SetPosition(Vector3::MoveTowards(transform().Position(), {kLineX, playerY, 0},
                                                     moveSpeed * Time::DeltaTime()));
    }
    playerSearchTimer -= Time::DeltaTime();
    // MoveTowards lands exactly on its goal, so the heights can compare equal.
    if (transform().Position().y == playerY || playerSearchTimer <= 0) {
        playerLocked = true;
        playerSearchTimer = 0;
    }
    if (playerLocked && !rocketFired) StartRoutine(Fire());
}

Routine Crosshair::Fire() {
    LockedOn();
    co_await Wait(launchSoundDelay);
    if (AudioController::instance) AudioController::instance->PlayAudioSFX("FireRocket");
    // The two waits add up to launchTimer: 0.5 + 2.5 = 3 s from lock to strike.
    co_await Wait(launchTimer - launchSoundDelay);
    if (explosionPrefab) Instantiate(explosionPrefab, transform().Position(), 0);
    co_await Wait(2);
    PlayerSearch();
}

void Crosshair::LockedOn() {
    SetColor(lockOnColor);
    rocketFired = true;
}

void Crosshair::PlayerSearch() {
    SetColor(Color::White());
    playerLocked = false;
    rocketFired = false;
    playerSearchTimer = 6;
}

void Crosshair::SetColor(Color c) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = c;
}
