/*
 * Runs the ghost ability on two clocks that start together: duration counts the ghostly seconds
 * and ghostTimer the cooldown. GhostModeON only raises the flags; Update does the work from the
 * next frame on, switching the look and colliders, feeding the button and its label, and resetting
 * each clock when it runs out.
 */
#include "player/GhostMode.h"

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "player/WholeNumber.h"

void GhostMode::Awake() {
    Component::Awake();
    player = GetComponent<Player>();
    traits = GetComponent<Traits>();
    if (player) gameUi = player->gameUi;
    if (ghostCostume) ghostCostume->SetActive(false);
    fullAlpha = 1;
    actualGhostTimer = ghostTimer = 90;
    duration = 7;
    ghostModeOn = false;
}

void GhostMode::GhostModeON() {
    // ghostOnCd covers the active seconds as well, so a second press can neither extend nor
    // restart the ghost.
    if (ghostOnCd) return;
    ghostOnCd = true;
    ghostModeOn = true;
}

void GhostMode::Update() {
    Component::Update();
    const GameController* game = GameController::instance;
    if (ghostTrigger) {
        ghostTrigger->SetBool("OnCD", ghostOnCd);
        const bool hidden = !game || !game->playerReady || (player && player->isDead) || game->sceneComplete;
        ghostTrigger->SetBool("Ghost", !hidden && traits && traits->ghost);
    }

    if (ghostOnCd) {
        ghostTimer -= Time::DeltaTime();
        char buf[16];
        if (gameUi) {
            // One label serves both clocks: the ghostly seconds left while active, then the rest
            // of the cooldown, which by then reads about 83.
            if (ghostModeOn)
                gameUi->GhostDuration(WholeNumber(buf, duration));
            else
                gameUi->GhostCd(WholeNumber(buf, ghostTimer));
        }
        if (ghostTimer <= 0) {
            ghostOnCd = false;
            ghostTimer = actualGhostTimer;
        }
    }

    if (!ghostModeOn) return;
    if (duration > 0) {
        SetGhostly(true);
        duration -= Time::DeltaTime();
    } else {
        SetGhostly(false);
        // Luck takes a fifth off the running cooldown: 90 / 5 is 18 seconds, so about 65 remain
        // instead of 83.
        if (player && player->AmILucky("Reduced Cooldown!")) ghostTimer -= actualGhostTimer / 5;
        duration = 7;
        ghostModeOn = false;
    }
}

void GhostMode::SetGhostly(bool ghostly) {
    if (ghostCostume && ghostCostume->ActiveSelf() != ghostly) ghostCostume->SetActive(ghostly);
    // Colliders are switched only when their state differs, as this runs on each ghostly frame.
    for (const Ref<Collider>& c : playerColliders)
        if (c && c->Enabled() == ghostly) c->SetEnabled(!ghostly);
    const Color look{1, 1, 1, ghostly ? 0 : fullAlpha};
    for (const Ref<SpriteRenderer>& s : playerSprites)
        if (s) s->color = look;
}
