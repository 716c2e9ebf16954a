#pragma once
#include "platform/core/Scene.h"

class PropellerMan;

// Cpt. Quill's pistol: a magazine of shots at a steady rate, then a reload (shorter
// once he is enraged). A hazard jostling him spoils the burst: the next shot he tries
// becomes a reload.
class Gun : public Component {
public:
    Ref<PropellerMan> propellerMan;
    Prefab projectilePrefab;              // scene: a boss bullet
    Ref<GameObject> projectileExitPoint;  // scene: the muzzle
    float fireRate = 2;                   // scene: shots per second
    int maxAmmo = 10;
    int currentAmmo = 0;
    float reloadTime = 5;
    double nextTimeToFire = 0;  // game clock
    bool isReloading = false;
    bool interrupted = false;
    bool enraged = false;

    bool IsReloading() const { return isReloading; }
    void Enraged() { enraged = true; }
    void Fire();
    // A full magazine and a calm hand, as the gun was made: for a boss that fights again.
    void ResetGun();

protected:
    void Awake() override;

private:
    Routine Reload();
    void Projectile();
};
