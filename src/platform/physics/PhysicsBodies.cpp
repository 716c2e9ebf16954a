// Bodies and collider shapes: Box2D bodies kept in line with their Rigidbody, and each
// collider cut into convex pieces placed in the broad phase.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PolygonCollider.h"

using namespace PhysicsParts;

// Brings the Box2D body in line with the component's fields.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& r) {
    Rigidbody& rb = *r.rb;
    b2Body* body = r.body;
    const b2BodyType type = ToB2(rb.bodyType);
    if (body->GetType() != type) {
        body->SetType(type);
        r.appliedMass = -1;  // a type change resets Box2D's mass
    }
    if (type == b2_dynamicBody && rb.mass != r.appliedMass) {
        if (rb.mass <= 0) Log::Write("Rigidbody on " + rb.gameObject->Name() + " has mass <= 0; using 1");
        b2MassData data;
        data.mass = rb.mass > 0 ? rb.mass : 1;
        data.center.SetZero();
        data.I = 0;  // no shapes on the body: rotation only follows angular velocity
        body->SetMassData(&data);
        r.appliedMass = rb.mass;
    }
    if (!r.moving) body->SetGravityScale(rb.gravityScale);
}

void PhysicsWorld::Impl::SyncFromTransform(BodyRecord& r) {
    const Transform& t = r.rb->transform();
    r.body->SetTransform(ToB2(t.Position().XY()), t.Rotation() * Mathf::Deg2Rad);
    r.syncedVersion = t.Version();
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
    for (BodyRecord& r : bodies) {
        if (!r.rb || !r.body->IsEnabled()) continue;
        Rigidbody& rb = *r.rb;
        b2Body* body = r.body;
        ApplySettings(r);
        if (rb.transform().Version() != r.syncedVersion) SyncFromTransform(r);

        const b2Vec2 v = body->GetLinearVelocity();
        const b2Vec2 masked = ToB2(rb.Masked(FromB2(v)));
        if (masked != v) body->SetLinearVelocity(masked);
        if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezeRotation)) body->SetAngularVelocity(0);
        if (rb.pendingForce.x != 0 || rb.pendingForce.y != 0) {
            body->ApplyForceToCenter(ToB2(rb.Masked(rb.pendingForce)), true);
            rb.pendingForce = {};
        }

        r.startPosition = body->GetPosition();
        r.startAngle = body->GetAngle();
        r.moving = rb.moveRequested;
        rb.moveRequested = false;
        if (r.moving) {
            b2Vec2 target = ToB2(rb.moveTarget);
            if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezePositionX))
                target.x = r.startPosition.x;
            if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezePositionY))
                target.y = r.startPosition.y;
            r.moveTarget = target;
            r.keptVelocity = masked;
            body->SetLinearVelocity((1.0f / dt) * (target - r.startPosition));
            body->SetGravityScale(0);
        }
    }
}

void PhysicsWorld::Impl::FinishBodies() {
    for (BodyRecord& r : bodies) {
        if (!r.rb || !r.body->IsEnabled()) continue;
        Rigidbody& rb = *r.rb;
        b2Body* body = r.body;
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        if (r.moving) {
            p = r.moveTarget;
            body->SetLinearVelocity(r.keptVelocity);
            body->SetGravityScale(rb.gravityScale);
            r.moving = false;
        }
        // Box2D has no per-axis locks: undo what the step did on a frozen axis.
        const RigidbodyConstraints c = rb.constraints;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) p.x = r.startPosition.x;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) p.y = r.startPosition.y;
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotation)) {
            a = r.startAngle;
            body->SetAngularVelocity(0);
        }
        const b2Vec2 v = body->GetLinearVelocity();
        const b2Vec2 masked = ToB2(rb.Masked(FromB2(v)));
        if (masked != v) body->SetLinearVelocity(masked);
        if (p != body->GetPosition() || a != body->GetAngle()) body->SetTransform(p, a);

        // Only a body that moved writes its transform, so resting objects keep
        // their exact placement and their colliders' cached poses.
        Transform& t = rb.transform();
        if (p != r.startPosition) t.SetPosition({p.x, p.y, t.Position().z});
        if (a != r.startAngle) t.SetRotation(a * Mathf::Rad2Deg);
    }
    // After every write: a body's transform also moves when a parent body's does.
    for (BodyRecord& r : bodies)
        if (r.rb && r.body->IsEnabled()) r.syncedVersion = r.rb->transform().Version();
}

int PhysicsWorld::Impl::NewPiece(int recordIndex) {
    int k = freePiece;
    if (k >= 0) {
        freePiece = pieces[static_cast<std::size_t>(k)].next;
    } else {
        k = static_cast<int>(pieces.size());
        pieces.emplace_back();
    }
    ColliderRecord& r = colliders[static_cast<std::size_t>(recordIndex)];
    Piece& p = pieces[static_cast<std::size_t>(k)];
    p.record = recordIndex;
    p.serial = nextPieceSerial++;
    p.proxy = b2_nullNode;
    p.circle = false;
    p.box = false;
    p.upright = false;
    p.next = r.firstPiece;
    r.firstPiece = k;
    return k;
}

void PhysicsWorld::Impl::FreePieces(ColliderRecord& r) {
    for (int k = r.firstPiece; k >= 0;) {
        Piece& p = pieces[static_cast<std::size_t>(k)];
        const int next = p.next;
        if (p.proxy != b2_nullNode) broadPhase.DestroyProxy(p.proxy);
        p.proxy = b2_nullNode;
        p.record = -1;
        p.serial = 0;  // its pairs drop out at the next step
        p.next = freePiece;
        freePiece = k;
        k = next;
    }
    r.firstPiece = -1;
}

bool PhysicsWorld::Impl::ShapeFieldsChanged(ColliderRecord& r) {
    Collider* c = r.collider;
    if (c->offset != r.builtOffset) return true;
    switch (c->Shape()) {
        case ColliderShape::Box:
            return static_cast<BoxCollider*>(c)->size != r.builtSize;
        case ColliderShape::Circle:
            return Vector2{static_cast<CircleCollider*>(c)->radius, 0} != r.builtSize;
        case ColliderShape::Polygon:
            return static_cast<PolygonCollider*>(c)->RefreshPieces() != r.builtPieces;
    }
    return false;
}

void PhysicsWorld::Impl::Build(int recordIndex, Vector2 scale) {
    ColliderRecord& r = colliders[static_cast<std::size_t>(recordIndex)];
    FreePieces(r);
    Collider* c = r.collider;
    const Vector2 center{c->offset.x * scale.x, c->offset.y * scale.y};
    r.builtOffset = c->offset;
    r.builtScale = scale;
    switch (c->Shape()) {
        case ColliderShape::Box: {
            const Vector2 size = static_cast<BoxCollider*>(c)->size;
            r.builtSize = size;
            Piece& p = pieces[static_cast<std::size_t>(NewPiece(recordIndex))];
            p.polygonShape.SetAsBox(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                                    ToB2(center), 0);
            p.polygonShape.m_radius = 0;
            p.box = true;
            break;
        }
        case ColliderShape::Circle: {
            const float radius = static_cast<CircleCollider*>(c)->radius;
            r.builtSize = {radius, 0};
            Piece& p = pieces[static_cast<std::size_t>(NewPiece(recordIndex))];
            p.circle = true;
            p.circleShape.m_p = ToB2(center);
            p.circleShape.m_radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
            break;
        }
        case ColliderShape::Polygon: {
            auto* poly = static_cast<PolygonCollider*>(c);
            r.builtPieces = poly->RefreshPieces();
            const bool mirrored = scale.x * scale.y < 0;  // flips the winding
            std::size_t first = 0;
            for (const int count : poly->pieceSizes) {
                b2Vec2 corners[b2_maxPolygonVertices];
                for (int i = 0; i < count; ++i) {
                    const Vector2 v =
                        poly->pieceVertices[first + static_cast<std::size_t>(mirrored ? count - 1 - i : i)];
                    corners[i] = ToB2({(v.x + c->offset.x) * scale.x, (v.y + c->offset.y) * scale.y});
                }
                first += static_cast<std::size_t>(count);
                Piece& p = pieces[static_cast<std::size_t>(NewPiece(recordIndex))];
                SetConvex(p.polygonShape, corners, count);
            }
            break;
        }
    }
    r.built = true;
    r.posed = false;
}

void PhysicsWorld::Impl::UpdateColliders() {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord& r = colliders[i];
        if (!r.collider) continue;
        GameObject* o = r.collider->gameObject;
        r.layer = o->Layer();
        const std::uint64_t chain = ChainKey(o);
        if (r.bodiesEpoch != bodiesEpoch || r.chainKey != chain) {
            r.body = o->GetComponentInParent<Rigidbody>();
            r.bodiesEpoch = bodiesEpoch;
            r.chainKey = chain;
        }
        const bool fieldsChanged = !r.built || ShapeFieldsChanged(r);
        const unsigned version = o->transform.Version();
        if (!fieldsChanged && r.posed && version == r.seenVersion) continue;

        const Vector3 s = o->transform.LossyScale();
        if (fieldsChanged || Vector2{s.x, s.y} != r.builtScale) Build(static_cast<int>(i), {s.x, s.y});
        const b2Vec2 before = r.xf.p;
        const Vector3 p = o->transform.Position();
        r.xf.Set(b2Vec2(p.x, p.y), o->transform.Rotation() * Mathf::Deg2Rad);
        b2Vec2 moved = r.posed ? r.xf.p - before : b2Vec2(0, 0);
        // The broad phase stretches a box along its motion to save re-inserts; a
        // teleport is no motion to stretch along.
        if (moved.LengthSquared() > kTeleportSquared) moved.SetZero();
        r.posed = true;
        r.seenVersion = version;
        const bool upright = std::fabs(r.xf.q.s) < kUpright || std::fabs(r.xf.q.c) < kUpright;
        for (int k = r.firstPiece; k >= 0; k = pieces[static_cast<std::size_t>(k)].next) {
            Piece& pc = pieces[static_cast<std::size_t>(k)];
            pc.upright = pc.box && upright;
            pc.Shape()->ComputeAABB(&pc.aabb, r.xf, 0);
            if (pc.proxy == b2_nullNode)
                pc.proxy =
                    broadPhase.CreateProxy(pc.aabb, reinterpret_cast<void*>(static_cast<std::intptr_t>(k)));
            else
                broadPhase.MoveProxy(pc.proxy, pc.aabb, moved);
        }
    }
}

int PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl;
    int h = m.freeBody;
    if (h >= 0) {
        m.freeBody = m.bodies[static_cast<std::size_t>(h)].nextFree;
    } else {
        h = static_cast<int>(m.bodies.size());
        m.bodies.emplace_back();
    }
    BodyRecord& r = m.bodies[static_cast<std::size_t>(h)];
    r = BodyRecord{};
    r.rb = rb;

    const Transform& t = rb->transform();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    def.position = ToB2(t.Position().XY());
    def.angle = t.Rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb->Masked(rb->velocity));
    def.angularVelocity = HasConstraint(rb->constraints, RigidbodyConstraints::FreezeRotation)
                              ? 0
                              : rb->angularVelocity * Mathf::Deg2Rad;
    def.gravityScale = rb->gravityScale;
    def.allowSleep = false;
    r.body = m.world.CreateBody(&def);
    r.syncedVersion = t.Version();
    m.ApplySettings(r);
    ++m.bodyCount;
    return h;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl;
    BodyRecord& r = m.RecordOf(rb);
    m.world.DestroyBody(r.body);
    r = BodyRecord{};
    r.nextFree = m.freeBody;
    m.freeBody = rb->handle;
    rb->handle = -1;
    --m.bodyCount;
}

void PhysicsWorld::SetBodyEnabled(Rigidbody* rb, bool enabled) {
    BodyRecord& r = impl->RecordOf(rb);
    r.body->SetEnabled(enabled);
    if (enabled) impl->SyncFromTransform(r);
}

void PhysicsWorld::BodiesChanged() { ++impl->bodiesEpoch; }

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, Vector2 velocity) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);  // a type set this frame decides whether the body can move
    r.body->SetLinearVelocity(ToB2(velocity));
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody* rb, float radiansPerSecond) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);
    r.body->SetAngularVelocity(radiansPerSecond);
}

void PhysicsWorld::ApplyImpulse(Rigidbody* rb, Vector2 impulse) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);  // the mass set this frame is the one that counts
    r.body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->record >= 0) return;
    Impl& m = *impl;
    int i = m.freeCollider;
    if (i >= 0) {
        m.freeCollider = m.colliders[static_cast<std::size_t>(i)].nextFree;
    } else {
        i = static_cast<int>(m.colliders.size());
        m.colliders.emplace_back();
    }
    ColliderRecord& r = m.colliders[static_cast<std::size_t>(i)];
    r = ColliderRecord{};
    r.collider = collider;
    r.id = m.nextColliderId++;
    r.xf.SetIdentity();
    collider->record = i;
    collider->world = this;
    ++m.colliderCount;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (collider->record < 0) return;
    Impl& m = *impl;
    const int i = collider->record;
    ColliderRecord& r = m.colliders[static_cast<std::size_t>(i)];
    const std::uint32_t id = r.id;
    m.FreePieces(r);
    r = ColliderRecord{};
    r.nextFree = m.freeCollider;
    m.freeCollider = i;
    collider->record = -1;
    collider->world = nullptr;
    --m.colliderCount;
    // Last: the end calls may enable, disable or destroy more colliders.
    m.EndContacts(id);
}
