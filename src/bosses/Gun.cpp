/*
 * Meters shots from a magazine: Fire may be called every frame, and nextTimeToFire lets one shot
 * through per interval. An empty or interrupted gun starts Reload instead; Fire does not look at
 * isReloading, so the caller has to hold off while IsReloading is true.
 */
#include "bosses/Gun.h"

#include "bosses/PropellerMan.h"
#include "frontend/AudioController.h"
#include "platform/core/Time.h"
#include "player/Projectile.h"

void Gun::Awake() {
    Component::Awake();
    propellerMan = GetComponent<PropellerMan>();
    currentAmmo = maxAmmo;
}

void Gun::Fire() {
    if (interrupted || currentAmmo <= 0) {
        StartRoutine(Reload());
        return;
    }
    if (Time::TimeExact() >= nextTimeToFire) {
        currentAmmo -= 1;
        // A fireRate of 2 gives 0.5 s between shots.
        nextTimeToFire = Time::TimeExact() + 1.0 / fireRate;
        Projectile();
    }
}

Routine Gun::Reload() {
    isReloading = true;
    co_await Wait(enraged ? 3.5f : reloadTime);
    currentAmmo = maxAmmo;
    isReloading = false;
}

void Gun::Projectile() {
    if (AudioController::instance) AudioController::instance->PlayAudioSFX("Pistol");
    if (!projectilePrefab) return;
    const Vector3 at =
        projectileExitPoint ? projectileExitPoint->transform.Position() : transform().Position();
    GameObject* shot = Instantiate(projectilePrefab, at, 0);
    // The :: picks the class, because the bare name means this class's own method here.
    if (auto* p = shot->GetComponent<::Projectile>(); p && propellerMan)
        p->damage = propellerMan->GunDamage();
}

void Gun::ResetGun() {
    // Stopped first, so a reload still waiting cannot finish in the new fight.
    StopAllRoutines();
    currentAmmo = maxAmmo;
    nextTimeToFire = 0;
    isReloading = false;
    interrupted = false;
    enraged = false;
}
