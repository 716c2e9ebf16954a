#pragma once
#include "bosses/Bosses.h"

// "Miss Hazel", a giant crow. She flies to her start position and hovers; in a fixed
// rhythm she flaps, and while she flaps the player is pressed down by a raised
// gravity, shown by two wind effects. Whoever touches her is pecked twice a second;
// anything else entering her (a bolt, a mine) cuts the flap short. Enraged she flaps
// longer and more often, presses harder and grows to three times her size. At death
// she vanishes at once and leaves a burst of feathers.
class BigBird : public Bosses {
public:
    Ref<GameObject> startPosition;            // scene
    Prefab deathPrefab;                       // scene
    std::vector<Ref<GameObject>> windEffect;  // scene: two, bool "Windy"
    bool hovering = false;
    bool flapping = false;
    bool inTransition = true;
    bool inRange = false;
    bool grow = false;
    float flapTimer = 6;     // scene: the first hover
    float flapDuration = 2;  // scene: the first flap
    float dmgTimer = 0;
    float downForce = 2.5f;
    float originalFlapDuration = 0;
    float originalFlapTimer = 0;
    Vector2 originalSize{1, 1};
    float growth = 1;
    float maxGrowth = 3;

    // Called by the flap animation.
    void AudioFlap();
    void AudioAttack() {}
    float PeckDamage();
    void CallFlock() {}
    void ReturnToFight() override;

    Bolts TakesBolts() const override { return Bolts::Plain; }

protected:
    void Awake() override;
    void Update() override;
    void Move() override;
    void Enrage() override;
    void SetAnimations() override;
    void Death() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void BossAi();
    void Flappy();
    Routine Interrupt();
    void Grow();
    void Peck();
    // The player's gravity back to its normal value.
    void RestorePlayerWeight();
};
