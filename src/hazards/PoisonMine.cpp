/*
 * Shows the poison flag on the animator and reports the damage to debug mode.
 */
#include "hazards/PoisonMine.h"

#include "frontend/DebugMode.h"
#include "platform/anim/Animator.h"

void PoisonMine::Start() {
    FloatingMines::Start();
    if (anim) anim->SetBool("IsPoison", isPoison);
    if (DebugMode::debugMode) DebugMode::debugMode->DebugMines(Damage(), "Poison");
}
