/*
 * Registers the collider with the current physics world on enable. Disabling goes through the
 * stored world, which is null when no world took it.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::AttachedRigidbody() const { return gameObject->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    Component::OnEnable();
    if (PhysicsWorld* w = PhysicsWorld::TryCurrent()) w->AddCollider(this);
}

void Collider::OnDisable() {
    Component::OnDisable();
    if (world) world->RemoveCollider(this);
}
