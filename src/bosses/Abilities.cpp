/*
 * Turns the Mindbender's cast requests into effects on the player, the boss and the world's
 * scrolling. Casts raise flags that Update consumes on a later pass, while CastStorm and
 * DisableWeapon act at once and then latch until EndSpells. The warp alone runs on a countdown and
 * changes the shared GameController, so Start records its speed and repeat rate for EndSpells to
 * put back.
 */
#include "bosses/Abilities.h"

#include <string>

#include "bosses/MindBender.h"
#include "frontend/AudioController.h"
#include "game/GameController.h"
#include "game/StormCaller.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/LazerGun.h"
#include "player/Player.h"

void Abilities::Start() {
    Component::Start();
    gameController = GameController::instance;
    mindBender = GetComponent<MindBender>();
    if (gameController) player = gameController->player;
    stormBrewing = false;
    timeWarpCd = 4;
    timeWarpSpeed = gameController ? gameController->scrollSpeed : -4;
    timeWarpMaxSpeed = -10;
    worldSpeed = timeWarpSpeed;
    worldRepeatRate = gameController ? gameController->repeatRate : 3;
}

void Abilities::CastManipulate(bool cast) {
    manipulate = cast;
    if (auto* anim = GetComponentInChildren<Animator>()) anim->SetTrigger("CastSpell");
}

void Abilities::Update() {
    Component::Update();
    if (!mindBender || mindBender->IsDead()) return;
    Manipulate();
    SiphonHealth();
    DrainAmmo();
    TimeWarp();
}

void Abilities::Manipulate() {
    // Set before the flag is tested and cleared: the animator gets true on the pass that casts and
    // false on the next, which ends the effect. The siphon and the drain keep the same order.
    if (spellController) spellController->SetBool("Manipulate", manipulate);
    if (!manipulate) return;
    mindBender->ShowFloatingText("Casting Manipulate", 0, 1, Color::Red(), 18, 1);
    manipulate = false;
}

void Abilities::SiphonHealth() {
    if (spellController) spellController->SetBool("SiphonHealth", siphonHealth);
    if (!siphonHealth) return;
    mindBender->ShowFloatingText("Casting Siphon Health", 0, 1, Color::Red(), 18, 1);
    if (player) {
        // With 100 health and a damage of 5, a is 100 / 10 + 5 = 15. An unpoisoned, unenraged boss
        // with 300 maximum health then heals 15 + 300 / 15 = 35. Poison stops the healing, not the
        // damage.
        const float a = player->CurrentHealth() / 10 + mindBender->Damage();
        player->TakeDamage(a);
        if (!mindBender->IsPoisoned()) {
            if (mindBender->HasEnraged()) {
                mindBender->Heal(16 * a);
                Log::Debug("Siphon returned " + std::to_string(8 * a) + " plus he's enraged");
            } else {
                const float healed = a + mindBender->MaxHealth() / 15;
                mindBender->Heal(healed);
                Log::Debug("Siphon returned " + std::to_string(healed));
            }
        }
    }
    siphonHealth = false;
}

void Abilities::DrainAmmo() {
    if (spellController) spellController->SetBool("DrainAmmo", drainAmmo);
    if (!drainAmmo) return;
    mindBender->ShowFloatingText("Casting Drain Ammo", 0, 1, Color::Red(), 18, 1);
    if (player && player->lazerGun) player->lazerGun->ammo = 0;
    drainAmmo = false;
}

void Abilities::TimeWarp() {
    // Speeds are negative, so "at or below the maximum" means the fastest step is reached. The
    // countdown runs only while the flag is up.
    if (!timeWarp || timeWarpSpeed <= timeWarpMaxSpeed) return;
    if (timeWarpCd <= 0) {
        mindBender->ShowFloatingText("Casting Time Warp", 0, 1, Color::Red(), 18, 1);
        timeWarpAudio = false;
        const float speed = IncreaseTimeWarp();
        if (gameController) gameController->scrollSpeed = speed;
        timeWarpCd = 22;
    } else if (timeWarpCd > 1 && timeWarpCd < 1.1f && !timeWarpAudio) {
        if (AudioController::instance) AudioController::instance->PlayAudioSFX("TimeWarp");
        timeWarpAudio = true;
    } else {
        timeWarpCd -= Time::DeltaTime();
    }
}

float Abilities::IncreaseTimeWarp() {
    if (timeWarpSpeed <= timeWarpMaxSpeed) return timeWarpSpeed;
    // From -4 and a repeat rate of 3, six steps reach -10 and 1.5.
    timeWarpSpeed -= 1;
    if (gameController) gameController->repeatRate -= 0.25f;
    return timeWarpSpeed;
}

void Abilities::CastStorm() {
    if (stormBrewing) return;
    stormBrewing = true;
    if (storm) storm->CallStorm(8);
}

void Abilities::DisableWeapon() {
    if (disarmPlayer) return;
    disarmPlayer = true;
    mindBender->ShowFloatingText("Disarm!", 0, 1, Color::Red(), 18, 1);
    if (player && player->lazerGun) player->lazerGun->weaponDisabled = true;
}

void Abilities::EndSpells() {
    ResetAbilities();
    // Unequal speeds mean at least one warp step was taken; otherwise the controller's values are
    // left alone. This must come before timeWarpSpeed is reset below.
    if (timeWarpSpeed != worldSpeed && gameController) {
        gameController->scrollSpeed = worldSpeed;
        gameController->repeatRate = worldRepeatRate;
    }
    timeWarp = false;
    timeWarpSpeed = worldSpeed;
    timeWarpCd = 4;
    timeWarpAudio = false;
    disarmPlayer = false;
    stormBrewing = false;
    if (player && player->lazerGun) player->lazerGun->weaponDisabled = false;
}

void Abilities::ResetAbilities() {
    manipulate = false;
    siphonHealth = false;
    drainAmmo = false;
    timeWarp = false;
}
