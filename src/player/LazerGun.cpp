/*
 * Turns fire requests into bolts and keeps the ammunition. Fire only sets a flag; Update
 * recharges, then WeaponControls answers the flag once and lowers it. Start applies the upgrade
 * after Awake has filled the gun, so the larger magazine is filled again.
 */
#include "player/LazerGun.h"

#include <algorithm>

#include "frontend/AudioController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GhostMode.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"

void LazerGun::Awake() {
    Component::Awake();
    player = GetComponent<Player>();
    traits = GetComponent<Traits>();
    fire = false;
    ammo = maxAmmo;
}

void LazerGun::Start() {
    Component::Start();
    UpgradeWeapon();
}

void LazerGun::UpgradeWeapon() {
    upgraded = traits && traits->weaponUpgrade;
    if (upgraded) {
        // Whole-number division: 10 becomes 12, and 7 becomes 8. The increase builds on the
        // current maxAmmo, so a second call would raise 12 to 14.
        maxAmmo = maxAmmo + maxAmmo / 5;
        ammo = maxAmmo;
        rechargeRate = 2.5f;
    } else {
        rechargeRate = 3;
    }
}

void LazerGun::GivePower(int amount) {
    if (powerBar) powerBar->SetTrigger("PowerIncrease");
    ammo = std::min(ammo + amount, maxAmmo);
}

void LazerGun::Update() {
    Component::Update();
    if (gunTrigger) gunTrigger->SetBool("WeaponUp", weaponUp);
    if (powerBar) powerBar->SetBool("WeaponUp", weaponUp);

    if (ammo < maxAmmo && !fire) {
        // Progress is a fraction of one shot: at a rate of 3, three seconds add up to 1. It stands
        // still on a frame with a shot pending.
        ammoTimer += Time::DeltaTime() / rechargeRate;
        if (ammoTimer >= 1) {
            GivePower(1);
            ammoTimer = 0;
        }
    }

    if (weaponUp) {
        WeaponControls();
    } else {
        const GhostMode* ghost = GetComponent<GhostMode>();
        // A lowered gun is refilled at once, except in ghost mode, where the count is kept and
        // only the recharge adds to it.
        if (!ghost || !ghost->ghostModeOn) ammo = maxAmmo;
    }
}

void LazerGun::WeaponControls() {
    if (player)
        player->DynamicBars(powerBarImage.Get(), powerBarText.Get(), static_cast<float>(ammo),
                            static_cast<float>(maxAmmo), powerBarShown);
    if (!fire) return;
    if (ammo > 0) {
        if (player && player->myAnim) player->myAnim->SetTrigger("Shoot");
        FireBolt();
        ammo -= 1;
    }
    // Lowered even with no ammunition, so a press on an empty gun is dropped rather than fired
    // after the next recharge.
    fire = false;
}

void LazerGun::FireBolt() {
    Shoot(projectilePrefab);
    if (player)
        if (auto* stats = player->GetComponent<PlayerStatistics>()) stats->TotalShotsFired();
    // The upper bound is excluded, so 8, 9 and 10 out of 0 to 10 succeed: 3 chances in 11. The
    // extra bolt costs no ammunition and rolls its own damage.
    if (upgraded && Random::Range(0, 11) >= 8)
        Invoke(
            [this] {
                if (Projectile* extra = Shoot(extraProjectilePrefab)) extra->extraBolt = true;
            },
            0.4f);
}

Projectile* LazerGun::Shoot(const Prefab& prefab) {
    if (AudioController::instance) AudioController::instance->PlayAudioSFX("Lazer");
    if (!prefab || !player) return nullptr;
    const Vector3 muzzle =
        projectileExitPoint ? projectileExitPoint->transform.Position() : transform().Position();
    GameObject* bolt = Instantiate(prefab, {muzzle.x, muzzle.y, 0}, 0);
    const int rolled = player->Damage();
    auto* projectile = bolt->GetComponent<Projectile>();
    if (projectile) projectile->damage = static_cast<float>(rolled);
    return projectile;
}
