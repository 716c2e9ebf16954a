#pragma once
#include "bosses/Bosses.h"

class Arrow;

// "Rolf", a charging flier. From its entry point, which is also where it returns to,
// it snaps to the player's height, locks it, charges left to half a half-width past
// the left edge, flies back the same way, tracks the player's height there for
// `seekTime`, and charges again. Touching it hurts every half second. Bolts hurt it
// only on its way back or on its "Vulnerable" parts; on Hard and Brutal it shrugs off
// bolts on the way out. Enraged it charges faster; dead, it tumbles down.
class CorkScrew : public Bosses {
public:
    Ref<Arrow> arrow;
    bool canReturn = false;
    float target = 0;
    bool inRange = false;
    float returnTar = 0;
    float seekTime = 2;  // scene
    bool playerLock = false;
    float originalMoveSpeed = 0;
    float dmgTimer = 0;

    CorkScrew() { moveSpeed = 2; }

    bool BossReturning() const { return canReturn; }
    bool PlayerLock() const { return playerLock; }

    // Called by the wing animation.
    void Flap();
    float CorkScrewDamage();
    void ReturnToFight() override;

    Bolts TakesBolts() const override { return BossReturning() ? Bolts::VulnerablePart : Bolts::Armoured; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Move() override;
    void Enrage() override;
    void SetAnimations() override;
    void Death() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void ShowArrow();
    Routine Relock();
    void TakeCorkSrewDamage(Collider* col);

    // Physics steps so far: a victim touching several of his parts counts one step once.
    unsigned step = 0;
    unsigned lastStep = 0;
};
