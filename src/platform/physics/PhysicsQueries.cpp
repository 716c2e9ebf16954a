// What the world reports: gravity, counts, and a body's velocity and pose.
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsParts;

Vector2 PhysicsWorld::Gravity() const { return FromB2(impl->gravity); }

std::size_t PhysicsWorld::BodyCount() const { return impl->bodyCount; }

std::size_t PhysicsWorld::ColliderCount() const { return impl->colliderCount; }

// Can fall between steps, because EndContacts erases pairs at once.
std::size_t PhysicsWorld::ContactCount() const { return impl->contacts.size(); }

// Replaces whatever `out` held. Slots without a collider are skipped, so the result can be shorter
// than the record list.
void PhysicsWorld::Colliders(std::vector<Collider*>& out) const {
    out.clear();
    for (const ColliderRecord& r : impl->colliders)
        if (r.collider) out.push_back(r.collider);
}

Vector2 PhysicsWorld::BodyVelocity(const Rigidbody* rb) const { return FromB2(impl->RecordOf(rb).velocity); }

float PhysicsWorld::BodyAngularVelocity(const Rigidbody* rb) const {
    return impl->RecordOf(rb).angularVelocity;
}

bool PhysicsWorld::BodyPose(const Rigidbody* rb, Vector2& position, float& radians) const {
    const BodyRecord& r = impl->RecordOf(rb);
    // A version other than the synced one means the transform has changed since, so the recorded
    // pose is stale; `position` and `radians` are then left untouched.
    if (rb->transform().Version() != r.syncedVersion) return false;
    position = FromB2(r.position);
    radians = r.angle;
    return true;
}
