#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Lists start at a size that covers a busy scene, so play rarely grows them.
constexpr std::size_t kReserve = 1024;
// A collider moving more than this in one step (25 units/s) is taken as placed, not moving.
constexpr float kTeleportSquared = 0.5f * 0.5f;
// Sine or cosine this close to 0 counts as a quarter turn: boxes there stay axis-aligned.
constexpr float kUpright = 1e-6f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType t) {
    switch (t) {
        case RigidbodyType::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

enum class TriggerKind : std::uint8_t { Enter, Stay, Exit };

// A pair of colliders by their ids, lower id in the high half: sorting by key gives
// one fixed order for the callbacks.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return static_cast<std::uint64_t>(a) << 32 | b;
}
std::uint32_t LowId(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t HighId(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// Tells when an object's chain of parents changed (so its nearest body may have).
std::uint64_t ChainKey(const GameObject* o) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (; o; o = o->Parent()) {
        h ^= reinterpret_cast<std::uintptr_t>(o);
        h *= 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

// A convex polygon from counter-clockwise corners, without b2PolygonShape::Set's hull
// pass (which asserts on thin input). No skin radius: triggers touch at the outline.
void SetConvex(b2PolygonShape& shape, const b2Vec2* corners, int count) {
    shape.m_count = count;
    b2Vec2 sum(0, 0);
    for (int i = 0; i < count; ++i) {
        shape.m_vertices[i] = corners[i];
        sum += corners[i];
    }
    for (int i = 0; i < count; ++i) {
        b2Vec2 n = b2Cross(corners[(i + 1) % count] - corners[i], 1.0f);
        n.Normalize();
        shape.m_normals[i] = n;
    }
    shape.m_centroid = (1.0f / static_cast<float>(count)) * sum;
    shape.m_radius = 0;
}

struct BodyRecord {
    Rigidbody* rb = nullptr;  // null: a free slot
    b2Body* body = nullptr;
    int nextFree = -1;
    unsigned syncedVersion = 0;  // the transform's version when body and transform last agreed
    float appliedMass = -1;
    // Within one step.
    b2Vec2 startPosition{0, 0};
    float startAngle = 0;
    b2Vec2 keptVelocity{0, 0};
    b2Vec2 moveTarget{0, 0};
    bool moving = false;
};

struct ColliderRecord {
    Collider* collider = nullptr;  // null: a free slot
    int nextFree = -1;
    std::uint32_t id = 0;
    int firstPiece = -1;
    Rigidbody* body = nullptr;
    std::uint64_t chainKey = 0;
    unsigned bodiesEpoch = 0;
    int layer = 0;
    bool built = false;  // pieces match the built* fields
    bool posed = false;  // pieces sit where the transform was at seenVersion
    unsigned seenVersion = 0;
    Vector2 builtOffset{}, builtSize{}, builtScale{};
    unsigned builtPieces = 0;
    b2Transform xf;
};

// One convex part of a collider, with its proxy in the broad phase.
struct Piece {
    int record = -1;
    int next = -1;             // the collider's next piece, or the next free piece
    std::uint32_t serial = 0;  // new for every use of the slot; 0 while free
    int proxy = b2_nullNode;
    bool circle = false;
    bool box = false;      // from a BoxCollider
    bool upright = false;  // a box not turned from the axes: its bounding box is its shape
    b2AABB aabb{};
    b2CircleShape circleShape;
    b2PolygonShape polygonShape;
    const b2Shape* Shape() const {
        return circle ? static_cast<const b2Shape*>(&circleShape)
                      : static_cast<const b2Shape*>(&polygonShape);
    }
};

struct Contact {
    std::uint64_t key;
    Ref<Collider> low, high;
    // Which objects have had their begin call: bit 0 the low collider's object, bit 1 its
    // body's object, bits 2 and 3 the same for the high collider. Ends go to those only.
    std::uint8_t entered;
};

// Two pieces whose fat boxes overlap, by serials (lower first) so that a reused slot
// never passes for the piece that held it before.
struct ProxyPair {
    std::uint64_t key;
    int a, b;
};

struct Candidate {
    std::uint64_t key;
    Collider* low;
    Collider* high;
};

struct TriggerEvent {
    TriggerKind kind;
    std::uint64_t key;
    Ref<Collider> low, high;
    std::uint8_t sides;  // for ends: the contact's `entered` bits
};
}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    b2BroadPhase broadPhase;

    std::vector<BodyRecord> bodies;
    int freeBody = -1;
    std::size_t bodyCount = 0;
    unsigned bodiesEpoch = 1;

    std::vector<ColliderRecord> colliders;
    int freeCollider = -1;
    std::size_t colliderCount = 0;
    std::uint32_t nextColliderId = 1;
    std::vector<Piece> pieces;
    int freePiece = -1;
    std::uint32_t nextPieceSerial = 1;
    std::vector<ProxyPair> proxyPairs;  // sorted by key
    std::vector<ProxyPair> newPairs;
    std::vector<ProxyPair> mergedPairs;

    std::vector<Contact> contacts;  // sorted by key
    std::vector<Contact> nextContacts;
    std::vector<Candidate> candidates;
    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> endQueue;  // a stack: ends may nest inside end callbacks
    std::uint64_t endings = 0;           // moves whenever contacts are ended outside a step

    Impl() {
        world.SetAllowSleeping(false);  // a resting body must still feel a later force
        world.SetContinuousPhysics(false);
        bodies.reserve(kReserve);
        colliders.reserve(kReserve);
        pieces.reserve(kReserve);
        proxyPairs.reserve(4 * kReserve);
        newPairs.reserve(kReserve);
        mergedPairs.reserve(4 * kReserve);
        contacts.reserve(kReserve);
        nextContacts.reserve(kReserve);
        candidates.reserve(kReserve);
        events.reserve(kReserve);
        endQueue.reserve(64);
    }

    // ---- Bodies ------------------------------------------------------------------------

    BodyRecord& RecordOf(const Rigidbody* rb) { return bodies[static_cast<std::size_t>(rb->handle)]; }

    // Brings the Box2D body in line with the component's fields.
    void ApplySettings(BodyRecord& r) {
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

    void SyncFromTransform(BodyRecord& r) {
        const Transform& t = r.rb->transform();
        r.body->SetTransform(ToB2(t.Position().XY()), t.Rotation() * Mathf::Deg2Rad);
        r.syncedVersion = t.Version();
    }

    void PrepareBodies(float dt) {
        for (BodyRecord& r : bodies) {
            if (!r.rb || !r.body->IsEnabled()) continue;
            Rigidbody& rb = *r.rb;
            b2Body* body = r.body;
            ApplySettings(r);
            if (rb.transform().Version() != r.syncedVersion) SyncFromTransform(r);

            const b2Vec2 v = body->GetLinearVelocity();
            const b2Vec2 masked = ToB2(rb.Masked(FromB2(v)));
            if (masked != v) body->SetLinearVelocity(masked);
            if (HasConstraint(rb.constraints, RigidbodyConstraints::FreezeRotation))
                body->SetAngularVelocity(0);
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

    void FinishBodies() {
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

    // ---- Colliders ---------------------------------------------------------------------

    int NewPiece(int recordIndex) {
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

    void FreePieces(ColliderRecord& r) {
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

    bool ShapeFieldsChanged(ColliderRecord& r) {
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

    void Build(int recordIndex, Vector2 scale) {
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
                p.polygonShape.SetAsBox(std::fabs(size.x * scale.x) * 0.5f,
                                        std::fabs(size.y * scale.y) * 0.5f, ToB2(center), 0);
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
                        const Vector2 v = poly->pieceVertices[first + static_cast<std::size_t>(
                                                                          mirrored ? count - 1 - i : i)];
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

    void UpdateColliders() {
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
                    pc.proxy = broadPhase.CreateProxy(pc.aabb,
                                                      reinterpret_cast<void*>(static_cast<std::intptr_t>(k)));
                else
                    broadPhase.MoveProxy(pc.proxy, pc.aabb, moved);
            }
        }
    }

    // The broad phase reports pairs of fat boxes that began to overlap, for proxies
    // that were added or re-inserted this step (it may repeat a pair already known).
    void AddPair(void* userA, void* userB) {
        int a = static_cast<int>(reinterpret_cast<std::intptr_t>(userA));
        int b = static_cast<int>(reinterpret_cast<std::intptr_t>(userB));
        const Piece& pa = pieces[static_cast<std::size_t>(a)];
        const Piece& pb = pieces[static_cast<std::size_t>(b)];
        if (pa.record == pb.record) return;  // one collider's own pieces
        const bool aFirst = pa.serial < pb.serial;
        const std::uint32_t lo = aFirst ? pa.serial : pb.serial, hi = aFirst ? pb.serial : pa.serial;
        if (!aFirst) std::swap(a, b);
        newPairs.push_back({static_cast<std::uint64_t>(lo) << 32 | hi, a, b});
    }

    // Exact overlap of two pieces whose bounding boxes overlap. Upright boxes and circles
    // (most of the game) are answered directly; the rest go to Box2D's distance test.
    static bool ShapesOverlap(const Piece& a, const b2Transform& xa, const Piece& b, const b2Transform& xb) {
        if (a.upright && b.upright) return true;
        if (a.circle && b.circle) {
            const float r = a.circleShape.m_radius + b.circleShape.m_radius;
            return b2DistanceSquared(b2Mul(xa, a.circleShape.m_p), b2Mul(xb, b.circleShape.m_p)) <= r * r;
        }
        if (a.upright && b.circle) return CircleMeetsBox(b, xb, a.aabb);
        if (b.upright && a.circle) return CircleMeetsBox(a, xa, b.aabb);
        return b2TestOverlap(a.Shape(), 0, b.Shape(), 0, xa, xb);
    }

    static bool CircleMeetsBox(const Piece& circle, const b2Transform& xf, const b2AABB& box) {
        const b2Vec2 c = b2Mul(xf, circle.circleShape.m_p);
        const b2Vec2 nearest(b2Clamp(c.x, box.lowerBound.x, box.upperBound.x),
                             b2Clamp(c.y, box.lowerBound.y, box.upperBound.y));
        const float r = circle.circleShape.m_radius;
        return b2DistanceSquared(c, nearest) <= r * r;
    }

    static bool PairLess(const ProxyPair& x, const ProxyPair& y) { return x.key < y.key; }

    // Pairs live while their fat boxes overlap; each step tests the live ones exactly.
    void FindCandidates(const PhysicsLayers& layers) {
        newPairs.clear();
        broadPhase.UpdatePairs(this);
        std::sort(newPairs.begin(), newPairs.end(), PairLess);
        // A proxy moved twice in a step is reported twice.
        newPairs.erase(std::unique(newPairs.begin(), newPairs.end(),
                                   [](const ProxyPair& x, const ProxyPair& y) { return x.key == y.key; }),
                       newPairs.end());
        mergedPairs.clear();
        std::set_union(proxyPairs.begin(), proxyPairs.end(), newPairs.begin(), newPairs.end(),
                       std::back_inserter(mergedPairs), PairLess);
        std::swap(proxyPairs, mergedPairs);

        candidates.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < proxyPairs.size(); ++i) {
            const ProxyPair pair = proxyPairs[i];
            const Piece& pa = pieces[static_cast<std::size_t>(pair.a)];
            const Piece& pb = pieces[static_cast<std::size_t>(pair.b)];
            if (pa.serial != static_cast<std::uint32_t>(pair.key >> 32) ||
                pb.serial != static_cast<std::uint32_t>(pair.key))
                continue;  // a piece went away
            if (!broadPhase.TestOverlap(pa.proxy, pb.proxy)) continue;
            proxyPairs[kept++] = pair;

            // Bodies, layers and shapes can change at any time, so they are asked here.
            const ColliderRecord& ra = colliders[static_cast<std::size_t>(pa.record)];
            const ColliderRecord& rb = colliders[static_cast<std::size_t>(pb.record)];
            if (!ra.body && !rb.body) continue;
            if (ra.body == rb.body) continue;
            if (!layers.CanTouch(ra.layer, rb.layer)) continue;
            if (!b2TestOverlap(pa.aabb, pb.aabb)) continue;
            if (!ShapesOverlap(pa, ra.xf, pb, rb.xf)) continue;
            const bool aLow = ra.id < rb.id;
            candidates.push_back(
                {PairKey(ra.id, rb.id), aLow ? ra.collider : rb.collider, aLow ? rb.collider : ra.collider});
        }
        proxyPairs.erase(proxyPairs.begin() + static_cast<std::ptrdiff_t>(kept), proxyPairs.end());

        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Candidate& a, const Candidate& b) { return a.key == b.key; }),
                         candidates.end());
    }

    // ---- Contacts ----------------------------------------------------------------------

    // Step against step: ends for pairs gone, begins for new ones, continues for the rest.
    void DiffContacts() {
        nextContacts.clear();
        events.clear();
        std::size_t i = 0, j = 0;
        while (i < contacts.size() || j < candidates.size()) {
            if (j == candidates.size() || (i < contacts.size() && contacts[i].key < candidates[j].key)) {
                Contact& c = contacts[i++];
                events.push_back({TriggerKind::Exit, c.key, c.low, c.high, c.entered});
            } else if (i == contacts.size() || candidates[j].key < contacts[i].key) {
                const Candidate& n = candidates[j++];
                nextContacts.push_back({n.key, n.low, n.high, 0});
                events.push_back({TriggerKind::Enter, n.key, n.low, n.high, 0});
            } else {
                Contact& c = contacts[i++];
                ++j;
                events.push_back({TriggerKind::Stay, c.key, c.low, c.high, c.entered});
                nextContacts.push_back(std::move(c));
            }
        }
        std::swap(contacts, nextContacts);
        nextContacts.clear();
    }

    Contact* FindContact(std::uint64_t key) {
        const auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                                         [](const Contact& c, std::uint64_t k) { return c.key < k; });
        return it != contacts.end() && it->key == key ? &*it : nullptr;
    }

    // Calls every component of `o`; the contact is live as this starts (unless `ended`:
    // the contact already ended as it began, and this side hears of it all the same).
    void CallObject(GameObject* o, TriggerKind kind, std::uint64_t key, Collider* other, bool ended = false) {
        // Index loop: a callback may add components.
        const PoolVector<Component*>& list = o->Components();
        std::uint64_t seen = endings;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c->IsDestroyed()) continue;
            // An earlier callback may have ended this contact (and sent its end already).
            if (!ended && kind != TriggerKind::Exit && endings != seen) {
                if (!FindContact(key)) return;
                seen = endings;
            }
            switch (kind) {
                case TriggerKind::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerKind::Stay:
                    c->OnTriggerStay(other);
                    break;
                case TriggerKind::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }

    // The body found at the last step, while no body has come or gone since.
    Rigidbody* BodyOf(Collider* c) {
        if (c->record >= 0) {
            const ColliderRecord& r = colliders[static_cast<std::size_t>(c->record)];
            if (r.bodiesEpoch == bodiesEpoch) return r.body;
        }
        return c->AttachedRigidbody();
    }

    // The components of `self`'s object and, when it is another object, of its body's.
    // Bits `shift` and `shift + 1` of a contact's `entered` stand for those two objects.
    void CallSide(const TriggerEvent& e, Collider* self, Collider* other, int shift) {
        GameObject* o = self->gameObject;
        Rigidbody* rb = BodyOf(self);
        GameObject* const targets[2] = {o, rb && rb->gameObject != o ? rb->gameObject : nullptr};
        for (int t = 0; t < 2; ++t) {
            if (!targets[t]) continue;
            const auto bit = static_cast<std::uint8_t>(1u << (shift + t));
            if (e.kind == TriggerKind::Exit) {
                if (e.sides & bit) CallObject(targets[t], e.kind, e.key, other);
                continue;
            }
            Contact* c = FindContact(e.key);
            if (!c) {
                // An earlier callback ended the contact as it began (a mine that explodes
                // and switches its collider off): this side still hears that it was
                // touched, and at once that the touch is over, so both sides react.
                if (e.kind == TriggerKind::Enter && targets[t]->ActiveInHierarchy()) {
                    CallObject(targets[t], TriggerKind::Enter, e.key, other, true);
                    CallObject(targets[t], TriggerKind::Exit, e.key, other, true);
                }
                continue;
            }
            if (e.kind == TriggerKind::Enter) c->entered |= bit;
            CallObject(targets[t], e.kind, e.key, other);
        }
    }

    void Deliver(const TriggerEvent& e) {
        Collider* low = e.low.Get();
        Collider* high = e.high.Get();
        if (!low || !high) return;
        CallSide(e, low, high, 0);
        CallSide(e, high, low, 2);
    }

    void Dispatch() {
        // Callbacks never add to `events` (only a step does), so indexing it is safe.
        for (const TriggerKind pass : {TriggerKind::Exit, TriggerKind::Enter, TriggerKind::Stay})
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i].kind == pass) Deliver(events[i]);
        events.clear();
    }

    // Ends every contact of collider `id` now, with end calls to the sides that began.
    void EndContacts(std::uint32_t id) {
        const std::size_t begin = endQueue.size();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            Contact& c = contacts[i];
            if (LowId(c.key) == id || HighId(c.key) == id) {
                if (c.entered) endQueue.push_back({TriggerKind::Exit, c.key, c.low, c.high, c.entered});
            } else {
                if (kept != i) contacts[kept] = std::move(c);
                ++kept;
            }
        }
        if (kept == contacts.size()) return;
        contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(kept), contacts.end());
        ++endings;
        const std::size_t end = endQueue.size();
        for (std::size_t i = begin; i < end; ++i) {
            const TriggerEvent e = endQueue[i];  // a copy: nested ends may grow the queue
            Deliver(e);
        }
        endQueue.erase(endQueue.begin() + static_cast<std::ptrdiff_t>(begin), endQueue.end());
    }
};

// ---- The world -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Normally every object is gone by now; anything left just forgets this world.
    for (BodyRecord& r : impl->bodies)
        if (r.rb) {
            r.rb->world = nullptr;
            r.rb->handle = -1;
        }
    for (ColliderRecord& r : impl->colliders)
        if (r.collider) {
            r.collider->world = nullptr;
            r.collider->record = -1;
        }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    Impl& m = *impl;
    m.PrepareBodies(dt);
    m.world.Step(dt, 1, 1);
    m.FinishBodies();
    m.UpdateColliders();
    m.FindCandidates(layers);
    m.DiffContacts();
    m.Dispatch();
}

Vector2 PhysicsWorld::Gravity() const { return FromB2(impl->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { impl->world.SetGravity(ToB2(gravity)); }

std::size_t PhysicsWorld::BodyCount() const { return impl->bodyCount; }
std::size_t PhysicsWorld::ColliderCount() const { return impl->colliderCount; }
std::size_t PhysicsWorld::ContactCount() const { return impl->contacts.size(); }

// ---- Bodies ----------------------------------------------------------------------------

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

Vector2 PhysicsWorld::BodyVelocity(const Rigidbody* rb) const {
    return FromB2(impl->RecordOf(rb).body->GetLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, Vector2 velocity) {
    BodyRecord& r = impl->RecordOf(rb);
    impl->ApplySettings(r);  // a type set this frame decides whether the body can move
    r.body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::BodyAngularVelocity(const Rigidbody* rb) const {
    return impl->RecordOf(rb).body->GetAngularVelocity();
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

bool PhysicsWorld::BodyPose(const Rigidbody* rb, Vector2& position, float& radians) const {
    const BodyRecord& r = impl->RecordOf(rb);
    if (rb->transform().Version() != r.syncedVersion) return false;
    position = FromB2(r.body->GetPosition());
    radians = r.body->GetAngle();
    return true;
}

// ---- Colliders -------------------------------------------------------------------------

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
