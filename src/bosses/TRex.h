#pragma once
#include "bosses/Bosses.h"

// "TRex", a ground beast that bolts cannot hurt: it steps in to its start position
// and bobs between two heights, stomping (a camera shake) at the upper one. Every
// 3 s it bites for a tenth of a second: a player touching it then is bitten, a player
// ramming it at any other time deals it 10. Its steps are per frame, not per second.
class TRex : public Bosses {
public:
    Ref<GameObject> startPosition;  // scene
    float upStep = 0;               // scene: the stomping height
    float downStep = 0;             // scene
    float timeBetweenAttack = 3;
    bool isAttacking = false;
    bool inPosition = false;
    bool upPhase = false;

    bool IsAttacking() const { return isAttacking; }
    float BiteDamage() const { return HitDamage(); }
    void ReturnToFight() override;

protected:
    void Update() override;
    void Move() override;
    void SetAnimations() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Attack();
    Routine Bite();
    void VerticalMovement(bool inPos);
    void Stomp();
};
