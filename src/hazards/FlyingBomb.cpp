/*
 * Follows the player's position until the bomb is close enough, then freezes the last tracked
 * point and moves straight at it, after the base mine's own update each frame.
 */
#include "hazards/FlyingBomb.h"

#include "frontend/DebugMode.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

void FlyingBomb::Start() {
    FloatingMines::Start();
    if (DebugMode::debugMode) DebugMode::debugMode->DebugMines(Damage(), "FlyingBomb");
}

void FlyingBomb::Update() {
    FloatingMines::Update();
    if (!gameController || gameController->sceneComplete) return;

    if (!playerLock) playerPosition = gameController->TrackPlayerPosition();

    const Vector3 position = transform().Position();
    distance = position.x - playerPosition.x;
    // With diveRange 14, a gap from 14 down to 1 starts the dive. Between 1 and 0 neither branch
    // runs, so a dive continues to its point.
    if (distance <= diveRange && distance >= 1 && !hasExploded) {
        diving = true;
        playerLock = true;
    } else if (distance <= 0 || hasExploded) {
        diving = false;
        playerLock = false;
    }

    if (anim) anim->SetBool("Diving", diving);
    if (diving) {
        const Vector3 target{playerPosition.x, playerPosition.y, 0};
        const Vector3 from{position.x, position.y, 0};
        transform().SetPosition(Vector3::MoveTowards(from, target, diveSpeed * Time::DeltaTime()));
    }
}
