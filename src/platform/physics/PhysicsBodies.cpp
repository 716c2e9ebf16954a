// Bodies and collider shapes: each body kept in line with its Rigidbody and integrated,
// and each collider cut into convex pieces placed in the broad phase.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PolygonCollider.h"

using namespace PhysicsParts;

namespace {
// Records live in a vector with a list of free slots threaded through `nextFree`. A
// freed slot is cleared at once, so a taken one always starts as a fresh record.
template <class Record>
int TakeSlot(std::vector<Record>& records, int& freeHead) {
    // A negative head means that no slot is free and the vector grows. That can move the records,
    // so callers take references only after this call.
    int i = freeHead;
    if (i >= 0) {
        freeHead = records[static_cast<std::size_t>(i)].nextFree;
        records[static_cast<std::size_t>(i)].nextFree = -1;
    } else {
        i = static_cast<int>(records.size());
        records.emplace_back();
    }
    return i;
}

template <class Record>
void FreeSlot(std::vector<Record>& records, int& freeHead, int i) {
    Record& r = records[static_cast<std::size_t>(i)];
    // Clearing the record drops its component pointer, which is what the per-step loops test to
    // pass over free slots.
    r = Record{};
    r.nextFree = freeHead;
    freeHead = i;
}
}  // namespace

// Brings the body in line with the component's fields, as Box2D's SetType and
// SetMassData would.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& r) {
    Rigidbody& rb = *r.rb;
    // During a requested move gravityScale is held at 0 until FinishBodies restores it, so it must
    // not be overwritten here.
    if (!r.moving) r.gravityScale = rb.gravityScale;
    // Mass matters only to dynamic bodies; a changed mass on another type waits until the type
    // becomes Dynamic.
    if (r.type == rb.bodyType && (r.type != RigidbodyType::Dynamic || rb.mass == r.appliedMass)) return;
    if (r.type != rb.bodyType) {
        r.type = rb.bodyType;
        r.mass = 0;
        r.invMass = 0;
        r.appliedMass = -1;  // a type change resets the mass
        r.force.SetZero();
        if (r.type == RigidbodyType::Static) {
            r.velocity.SetZero();
            r.angularVelocity = 0;
        }
    }
    if (r.type == RigidbodyType::Dynamic && rb.mass != r.appliedMass) {
        if (rb.mass <= 0) Log::Write("Rigidbody on " + rb.gameObject->Name() + " has mass <= 0; using 1");
        r.mass = rb.mass > 0 ? rb.mass : 1;
        r.invMass = 1.0f / r.mass;
        // Keeps the component's own value, not the substitute. With a mass of 0 the body uses 1
        // but stores 0 here, so the next call sees no change and the message is not logged every
        // step.
        r.appliedMass = rb.mass;
    }
}

void PhysicsWorld::Impl::SyncFromTransform(BodyRecord& r) {
    const Transform& t = r.rb->transform();
    r.position = ToB2(t.Position().XY());
    r.angle = t.Rotation() * Mathf::Deg2Rad;
    // Remembers which transform state was read, so that PrepareBodies can tell a later outside
    // change from its own.
    r.syncedVersion = t.Version();
}

// First half of a step: takes over component settings and outside transform changes, applies
// constraints, forces and move requests, then integrates. It divides by dt, so dt must not be 0.
// FinishBodies must follow, since it uses the start pose and the move state saved here.
void PhysicsWorld::Impl::PrepareBodies(float dt) {
    for (BodyRecord& r : bodies) {
        if (!r.rb || !r.enabled) continue;
        Rigidbody& rb = *r.rb;
        ApplySettings(r);
        if (rb.transform().Version() != r.syncedVersion) SyncFromTransform(r);

        const b2Vec2 v = r.velocity;
        const b2Vec2 masked = ToB2(rb.Masked(FromB2(v)));
        if (masked != v) r.SetVelocity(masked);
        if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezeRotation)) r.SetAngularVelocity(0);
        if (rb.pendingForce.x != 0 || rb.pendingForce.y != 0) {
            if (r.type == RigidbodyType::Dynamic) r.force += ToB2(rb.Masked(rb.pendingForce));
            // Cleared for every body type, so force given to a body that is not dynamic does not
            // pile up and act after a later type change.
            rb.pendingForce = {};
        }

        // Taken after the transform sync, so a position set from outside becomes the new start and
        // is not undone by a frozen axis.
        r.startPosition = r.position;
        r.startAngle = r.angle;
        r.moving = rb.moveRequested;
        // A request lasts one step; r.moving carries it over to FinishBodies.
        rb.moveRequested = false;
        if (r.moving) {
            b2Vec2 target = ToB2(rb.moveTarget);
            if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezePositionX))
                target.x = r.startPosition.x;
            if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezePositionY))
                target.y = r.startPosition.y;
            r.moveTarget = target;
            // The body's own velocity is set aside, because the next line borrows the velocity to
            // carry out the move.
            r.keptVelocity = masked;
            // The speed that covers the distance in one step: from x = 2 to x = 5 with dt = 0.02
            // it is 150 units per second.
            r.SetVelocity((1.0f / dt) * (target - r.startPosition));
            r.gravityScale = 0;
        }
        if (r.type != RigidbodyType::Static) Integrate(r, dt);
    }
}

// The expressions are Box2D's own, term for term, so that the floats round alike.
void PhysicsWorld::Impl::Integrate(BodyRecord& r, float dt) const {
    const float h = dt;
    b2Vec2 v = r.velocity;
    float w = r.angularVelocity;
    if (r.type == RigidbodyType::Dynamic) {
        // No damping and no inertia: Box2D's damping factor is then exactly 1 and torque
        // never reaches the angular velocity.
        v += h * r.invMass * (r.gravityScale * r.mass * gravity + r.force);
    }

    const b2Vec2 translation = h * v;
    // Limits the distance covered in one step but keeps the direction. With a limit of 2, a step
    // of length 8 gives a ratio of 0.25.
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        const float ratio = b2_maxTranslation / translation.Length();
        v *= ratio;
    }
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
        const float ratio = b2_maxRotation / b2Abs(rotation);
        w *= ratio;
    }
    // Multiplies again rather than using translation, because v may just have been cut. The
    // position moves with the new velocity, not the one from the start of the step.
    r.position += h * v;
    r.angle += h * w;
    r.velocity = v;
    r.angularVelocity = w;
    // Force acts for one step only and has to be given again for the next.
    r.force.SetZero();
}

// Second half of a step: settles the final pose and velocity of each enabled body and writes it to
// the transform. Relies on the values PrepareBodies saved for the same step.
void PhysicsWorld::Impl::FinishBodies() {
    for (BodyRecord& r : bodies) {
        if (!r.rb || !r.enabled) continue;
        Rigidbody& rb = *r.rb;
        b2Vec2 p = r.position;
        float a = r.angle;
        if (r.moving) {
            // Lands exactly on the target, whatever rounding or the translation limit did to the
            // integrated position. This also moves a static body, which is not integrated.
            p = r.moveTarget;
            r.SetVelocity(r.keptVelocity);
            r.gravityScale = rb.gravityScale;
            r.moving = false;
        }
        // Per-axis locks: undo what the step did on a frozen axis.
        const RigidbodyConstraints c = rb.constraints;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) p.x = r.startPosition.x;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) p.y = r.startPosition.y;
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotation)) {
            a = r.startAngle;
            r.SetAngularVelocity(0);
        }
        const b2Vec2 v = r.velocity;
        const b2Vec2 masked = ToB2(rb.Masked(FromB2(v)));
        if (masked != v) r.SetVelocity(masked);
        r.position = p;
        r.angle = a;

        // Only a body that moved writes its transform, so resting objects keep
        // their exact placement and their colliders' cached poses.
        Transform& t = rb.transform();
        // Compares exactly: a frozen or resting body has its start value back and causes no write.
        // Physics is flat, so z is passed through.
        if (p != r.startPosition) t.SetPosition({p.x, p.y, t.Position().z});
        if (a != r.startAngle) t.SetRotation(a * Mathf::Rad2Deg);
    }
    // After every write: a body's transform also moves when a parent body's does.
    for (BodyRecord& r : bodies)
        if (r.rb && r.enabled) r.syncedVersion = r.rb->transform().Version();
}

// Takes a free piece or adds one, and links it at the head of the collider's list. Growing the
// vector can move all pieces, so a Piece reference must not be kept across this call.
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
    // A new serial for each use tells this piece apart from the one that held the slot before.
    p.serial = nextPieceSerial++;
    p.proxy = b2_nullNode;
    // A reused slot still holds the flags of its former shape, so they are reset here.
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
        // Read before the link is reused for the free list below.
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
            // Build stores the radius in the same form, as x with a y of 0, so a circle can share
            // builtSize with boxes.
            return Vector2{static_cast<CircleCollider*>(c)->radius, 0} != r.builtSize;
        case ColliderShape::Polygon:
            return static_cast<PolygonCollider*>(c)->RefreshPieces() != r.builtPieces;
    }
    return false;
}

// Offset and scale are baked into the pieces, which leaves only rotation and position to the pose.
// That is why a change of scale needs a rebuild while a movement does not.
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
            // Half sizes must stay positive under a mirrored scale: size 2 at scale -3 gives a
            // half width of 3.
            p.polygonShape.SetAsBox(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                                    ToB2(center), 0);
            // Removes the thin skin Box2D puts around polygons, so that the box ends at its exact
            // edges.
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
            // The same larger-axis rule as CircleCollider::WorldRadius; the two must agree.
            p.circleShape.m_radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
            break;
        }
        case ColliderShape::Polygon: {
            auto* poly = static_cast<PolygonCollider*>(c);
            r.builtPieces = poly->RefreshPieces();
            const bool mirrored = scale.x * scale.y < 0;  // flips the winding
            // Corners of all pieces lie end to end in pieceVertices, and first marks where the
            // current one starts: with sizes 4 and 3, the second piece starts at 4.
            std::size_t first = 0;
            for (const int count : poly->pieceSizes) {
                b2Vec2 corners[b2_maxPolygonVertices];
                for (int i = 0; i < count; ++i) {
                    // Under mirroring the corners are read backwards, 3, 2, 1, 0 for four of them,
                    // to restore the winding. Two negative scales make a half turn, which keeps
                    // the winding, so the product of the two is tested.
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
    // Makes UpdateColliders treat the next pose as a first one, with no movement to predict from.
    r.posed = false;
}

// Refreshes each registered collider in a fixed order: layer and owning body, then shape, then
// pose, then its boxes in the broad phase. The shape must come before the pose because the boxes
// are computed from the pieces.
void PhysicsWorld::Impl::UpdateColliders() {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord& r = colliders[i];
        if (!r.collider) continue;
        GameObject* o = r.collider->gameObject;
        r.layer = o->Layer();
        const std::uint64_t chain = ChainKey(o);
        // Searching the parents for a body is repeated only when BodiesChanged has raised the
        // epoch or the key of the object's chain differs.
        if (r.bodiesEpoch != bodiesEpoch || r.chainKey != chain) {
            r.body = o->GetComponentInParent<Rigidbody>();
            r.bodiesEpoch = bodiesEpoch;
            r.chainKey = chain;
        }
        const bool fieldsChanged = !r.built || ShapeFieldsChanged(r);
        const unsigned version = o->transform.Version();
        // Layer and body are refreshed above this exit, so they stay current even for a collider
        // at rest.
        if (!fieldsChanged && r.posed && version == r.seenVersion) continue;

        const Vector3 s = o->transform.LossyScale();
        if (fieldsChanged || Vector2{s.x, s.y} != r.builtScale) Build(static_cast<int>(i), {s.x, s.y});
        // Saved before the pose is overwritten, to measure how far the collider moved.
        const b2Vec2 before = r.xf.p;
        const Vector3 p = o->transform.Position();
        r.xf.Set(b2Vec2(p.x, p.y), o->transform.Rotation() * Mathf::Deg2Rad);
        b2Vec2 moved = r.posed ? r.xf.p - before : b2Vec2(0, 0);
        // The broad phase stretches a box along its motion to save re-inserts; a
        // teleport is no motion to stretch along.
        if (moved.LengthSquared() > kTeleportSquared) moved.SetZero();
        r.posed = true;
        r.seenVersion = version;
        // The sine or cosine is near 0 only close to a multiple of 90 degrees, where a box's sides
        // still run along the axes.
        const bool upright = std::fabs(r.xf.q.s) < kUpright || std::fabs(r.xf.q.c) < kUpright;
        for (int k = r.firstPiece; k >= 0; k = pieces[static_cast<std::size_t>(k)].next) {
            Piece& pc = pieces[static_cast<std::size_t>(k)];
            pc.upright = pc.box && upright;
            pc.Shape()->ComputeAABB(&pc.aabb, r.xf, 0);
            // The proxy carries the piece's index rather than its address, because the vector may
            // move its pieces when it grows.
            if (pc.proxy == b2_nullNode)
                pc.proxy =
                    broadPhase.CreateProxy(pc.aabb, reinterpret_cast<void*>(static_cast<std::intptr_t>(k)));
            else if (!broadPhase.GetFatAABB(pc.proxy).Contains(pc.aabb)) {
                // Adds room on each side so that small movements stay inside the stored box and
                // need no update in later steps.
                b2AABB roomy = pc.aabb;
                roomy.lowerBound -= b2Vec2(kRoom, kRoom);
                roomy.upperBound += b2Vec2(kRoom, kRoom);
                broadPhase.MoveProxy(pc.proxy, roomy, kLookAhead * moved);
            }
        }
    }
}

// Returns the slot index as the body's handle; it stays valid until RemoveBody. Angles and turn
// rates are converted from the component's degrees to radians.
int PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl;
    const int h = TakeSlot(m.bodies, m.freeBody);
    BodyRecord& r = m.bodies[static_cast<std::size_t>(h)];
    r.rb = rb;
    r.type = rb->bodyType;
    const Transform& t = rb->transform();
    r.position = ToB2(t.Position().XY());
    r.angle = t.Rotation() * Mathf::Deg2Rad;
    r.velocity = ToB2(rb->Masked(rb->velocity));
    r.angularVelocity = HasConstraint(rb->constraints, RigidbodyConstraints::FreezeRotation)
                            ? 0
                            : rb->angularVelocity * Mathf::Deg2Rad;
    r.syncedVersion = t.Version();
    m.ApplySettings(r);
    ++m.bodyCount;
    return h;
}

// The handle must be one that AddBody returned, since it is used directly as an index.
void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl;
    FreeSlot(m.bodies, m.freeBody, rb->handle);
    rb->handle = -1;
    --m.bodyCount;
}

void PhysicsWorld::SetBodyEnabled(Rigidbody* rb, bool enabled) {
    BodyRecord& r = impl->RecordOf(rb);
    r.enabled = enabled;
    // A disabled body is skipped by each step, so its transform may have moved since; the stored
    // pose is renewed before it takes part again.
    if (enabled) impl->SyncFromTransform(r);
}

// Makes the body cached in each collider stale, so UpdateColliders looks it up again on its next
// run.
void PhysicsWorld::BodiesChanged() { ++impl->bodiesEpoch; }

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, Vector2 velocity) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);  // a type set this frame decides whether the body can move
    r.SetVelocity(ToB2(velocity));
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody* rb, float radiansPerSecond) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);
    r.SetAngularVelocity(radiansPerSecond);
}

// Changes the velocity at once rather than at the next step: an impulse of 6 on a mass of 2 adds
// 3. PrepareBodies later removes any part along a frozen axis.
void PhysicsWorld::ApplyImpulse(Rigidbody* rb, Vector2 impulse) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);  // the mass set this frame is the one that counts
    if (r.type == RigidbodyType::Dynamic) r.velocity += r.invMass * ToB2(impulse);
}

// Only registers the collider, and a second call does nothing. Pieces and proxies are made by
// UpdateColliders.
void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->record >= 0) return;
    Impl& m = *impl;
    const int i = TakeSlot(m.colliders, m.freeCollider);
    ColliderRecord& r = m.colliders[static_cast<std::size_t>(i)];
    r.collider = collider;
    // Slots are reused but ids count on, so contacts kept under an id do not pass to the slot's
    // next owner.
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
    // Copied now because FreeSlot resets the record, while the contacts are ended only afterwards.
    // The pieces must go first for the same reason: their list starts in the record.
    const std::uint32_t id = r.id;
    m.FreePieces(r);
    FreeSlot(m.colliders, m.freeCollider, i);
    // Marked as unregistered before the contacts end, so that a call which enables the collider
    // again can add it anew.
    collider->record = -1;
    collider->world = nullptr;
    --m.colliderCount;
    // Last: the end calls may enable, disable or destroy more colliders.
    m.EndContacts(id);
}
