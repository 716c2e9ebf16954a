#pragma once
#include "frontend/ShownText.h"
#include "platform/core/Scene.h"

class Animator;
class Image;
class Player;
class Projectile;
class Text;
class Traits;

// The player's laser gun: ammunition ("power") that recharges one shot every few
// seconds, one bolt per press of the fire control while the gun is raised, and,
// with the weapon upgrade, more ammunition, a faster recharge and now and then an
// extra bolt.
class LazerGun : public Component {
public:
    Ref<Player> player;
    Ref<Traits> traits;
    Ref<Animator> gunTrigger;             // scene: the gun's, bool "WeaponUp"
    Ref<Animator> powerBar;               // scene: the ammo bar's, bool "WeaponUp", trigger "PowerIncrease"
    Prefab projectilePrefab;              // scene
    Prefab extraProjectilePrefab;         // scene
    Ref<GameObject> projectileExitPoint;  // scene: the muzzle
    Ref<Image> powerBarImage;             // scene
    Ref<Text> powerBarText;               // scene
    ShownText powerBarShown;
    int maxAmmo = 10;  // scene
    int ammo = 0;
    float rechargeRate = 3;  // seconds per recharged shot
    float ammoTimer = 0;     // recharge progress, 0 to 1
    bool upgraded = false;
    bool fire = false;  // a shot is requested and not yet handled
    bool weaponUp = false;
    bool weaponDisabled = false;

    int MaxAmmo() const { return maxAmmo; }
    int Ammo() const { return ammo; }

    // The fire control's action: a press while the gun is lowered does nothing.
    void Fire() { fire = weaponUp; }
    void GivePower(int amount);
    void DepleteAmmo() { ammo = 0; }
    void UpgradeWeapon();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void WeaponControls();
    void FireBolt();
    // Spawns a bolt of `prefab` at the muzzle with a fresh damage roll.
    Projectile* Shoot(const Prefab& prefab);
};
