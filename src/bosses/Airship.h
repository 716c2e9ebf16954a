#pragma once
#include "bosses/Bosses.h"

class Crosshair;

// "The Blimp": flies in to its target point and stays there. Once its cannon has warmed
// up it puts out a crosshair that hunts the player's height on a fixed line, locks on
// and calls in a rocket strike. Enraged, the crosshair hunts twice as fast; at death
// the airship falls out of the sky.
class Airship : public Bosses {
public:
    Ref<Crosshair> cHair;
    Ref<Animator> bodyAnim;          // scene: bools "CannonActive", "RocketFired", float "Velocity"
    Prefab crosshair;                // scene
    Ref<GameObject> targetPosition;  // scene
    float cannonStartUp = 2;         // scene: seconds from arrival to the crosshair
    bool inPosition = false;
    bool cannonActive = false;

    Airship() { moveSpeed = 2; }

    void ReturnToFight() override;

    // A strike's damage, read when the explosion starts so the full moon counts at once.
    float CannonDamage() const { return HitDamage(); }

    Bolts TakesBolts() const override { return Bolts::VulnerablePart; }

protected:
    void Awake() override;
    void Update() override;
    void Move() override;
    void Enrage() override;
    void SetAnimations() override;
    void Death() override;

private:
    Routine TargetPlayer();
};
