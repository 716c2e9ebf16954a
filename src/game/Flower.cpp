/*
 * Measures the flower's height from its collider, which the object pool uses to place it, and
 * triggers the animation on the player's touch.
 */
#include "game/Flower.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

void Flower::Awake() {
    Component::Awake();
    if (auto* c = GetComponentInChildren<Collider>(true)) objectHeight = c->Bounds().size.y;
    myAnim = GetComponentInChildren<Animator>(true);
}

void Flower::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (other && other->CompareTag("Player") && myAnim) myAnim->SetTrigger("Touched");
}
