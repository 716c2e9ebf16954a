#pragma once
// The inside of PhysicsWorld, shared by its files: PhysicsWorld.cpp (the step),
// PhysicsBodies.cpp (bodies, their integration and collider shapes), PhysicsContacts.cpp (the broad phase,
// the trigger pass and its callbacks) and PhysicsQueries.cpp (what the world reports).
// Only those files include it.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

class Collider;

namespace PhysicsParts {
// Lists start at a size that covers a busy scene, so play rarely grows them.
inline constexpr std::size_t kReserve = 1024;
// A collider moving more than this in one step is taken as placed, not moving: it is more
// than a body goes in a step at the speed cap (2 units), so a falling body still counts.
inline constexpr float kTeleportSquared = 2.5f * 2.5f;
// A moving piece's box in the broad phase reaches this many of Box2D's own look-aheads
// along its motion, and is re-inserted only once the piece leaves it (not when the box
// has merely grown roomy): most pieces scroll steadily, and each re-insert costs a tree
// update and a query. A roomier box only brings more pairs to the exact test.
inline constexpr float kLookAhead = 4;
// And this much room all round, so that a piece bobbing back and forth stays in its box.
inline constexpr float kRoom = 0.25f;
// Sine or cosine this close to 0 counts as a quarter turn: boxes there stay axis-aligned.
inline constexpr float kUpright = 1e-6f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

enum class TriggerKind : std::uint8_t { Enter, Stay, Exit };

// A pair of colliders by their ids, lower id in the high half: sorting by key gives
// one fixed order for the callbacks.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return static_cast<std::uint64_t>(a) << 32 | b;
}
inline std::uint32_t LowId(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
inline std::uint32_t HighId(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// Tells when an object's chain of parents changed (so its nearest body may have).
inline std::uint64_t ChainKey(const GameObject* o) {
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
inline void SetConvex(b2PolygonShape& shape, const b2Vec2* corners, int count) {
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

// A body's state. Every contact is a trigger, so a step only integrates: the same
// semi-implicit Euler as Box2D 2.4's island solver, written out in its float order
// (velocity from gravity and force, then its per-step translation and rotation caps,
// then position), so bodies move exactly as a Box2D world of fixture-less bodies would,
// without its islands and its profiling clock.
struct BodyRecord {
    Rigidbody* rb = nullptr;  // null: a free slot
    int nextFree = -1;
    unsigned syncedVersion = 0;  // the transform's version when body and transform last agreed
    float appliedMass = -1;
    RigidbodyType type = RigidbodyType::Dynamic;
    bool enabled = true;
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
    b2Vec2 velocity{0, 0};
    float angularVelocity = 0;  // radians per second
    b2Vec2 force{0, 0};         // taken by the next step
    float gravityScale = 1;
    float mass = 0;  // dynamic bodies only; 0 while unset
    float invMass = 0;
    // Within one step.
    b2Vec2 startPosition{0, 0};
    float startAngle = 0;
    b2Vec2 keptVelocity{0, 0};
    b2Vec2 moveTarget{0, 0};
    bool moving = false;

    // What Box2D's body setters do: a static body keeps still whatever it is told.
    void SetVelocity(b2Vec2 v) {
        if (type != RigidbodyType::Static) velocity = v;
    }
    void SetAngularVelocity(float w) {
        if (type != RigidbodyType::Static) angularVelocity = w;
    }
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
}  // namespace PhysicsParts

struct PhysicsWorld::Impl {
    using BodyRecord = PhysicsParts::BodyRecord;
    using ColliderRecord = PhysicsParts::ColliderRecord;
    using Piece = PhysicsParts::Piece;
    using Contact = PhysicsParts::Contact;
    using ProxyPair = PhysicsParts::ProxyPair;
    using Candidate = PhysicsParts::Candidate;
    using TriggerEvent = PhysicsParts::TriggerEvent;
    using TriggerKind = PhysicsParts::TriggerKind;

    b2Vec2 gravity{0, -9.81f};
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
        bodies.reserve(PhysicsParts::kReserve);
        colliders.reserve(PhysicsParts::kReserve);
        pieces.reserve(PhysicsParts::kReserve);
        proxyPairs.reserve(4 * PhysicsParts::kReserve);
        newPairs.reserve(PhysicsParts::kReserve);
        mergedPairs.reserve(4 * PhysicsParts::kReserve);
        contacts.reserve(PhysicsParts::kReserve);
        nextContacts.reserve(PhysicsParts::kReserve);
        candidates.reserve(PhysicsParts::kReserve);
        events.reserve(PhysicsParts::kReserve);
        endQueue.reserve(64);
    }

    // ---- Bodies ------------------------------------------------------------------------

    BodyRecord& RecordOf(const Rigidbody* rb) { return bodies[static_cast<std::size_t>(rb->handle)]; }

    // Brings the body in line with the component's fields.
    void ApplySettings(BodyRecord& r);

    void SyncFromTransform(BodyRecord& r);

    // Settings and teleports in, then each body integrated: bodies never meet, so each
    // moves on its own.
    void PrepareBodies(float dt);

    // Box2D 2.4's b2Island::Solve for a body without contacts or joints.
    void Integrate(BodyRecord& r, float dt) const;

    void FinishBodies();

    // ---- Colliders ---------------------------------------------------------------------

    int NewPiece(int recordIndex);

    void FreePieces(ColliderRecord& r);

    bool ShapeFieldsChanged(ColliderRecord& r);

    void Build(int recordIndex, Vector2 scale);

    void UpdateColliders();

    // The broad phase reports pairs of fat boxes that began to overlap, for proxies
    // that were added or re-inserted this step (it may repeat a pair already known).
    void AddPair(void* userA, void* userB);

    // Exact overlap of two pieces whose bounding boxes overlap. Upright boxes and circles
    // (most of the game) are answered directly; the rest go to Box2D's distance test.
    static bool ShapesOverlap(const Piece& a, const b2Transform& xa, const Piece& b, const b2Transform& xb);

    static bool CircleMeetsBox(const Piece& circle, const b2Transform& xf, const b2AABB& box);

    static bool PairLess(const ProxyPair& x, const ProxyPair& y) { return x.key < y.key; }

    // Pairs live while their fat boxes overlap; each step tests the live ones exactly.
    void FindCandidates(const PhysicsLayers& layers);

    // ---- Contacts ----------------------------------------------------------------------

    // Step against step: ends for pairs gone, begins for new ones, continues for the rest.
    void DiffContacts();

    Contact* FindContact(std::uint64_t key);

    // Calls every component of `o`; the contact is live as this starts (unless `ended`:
    // the contact already ended as it began, and this side hears of it all the same).
    void CallObject(GameObject* o, TriggerKind kind, std::uint64_t key, Collider* other, bool ended = false);

    // The body found at the last step, while no body has come or gone since.
    Rigidbody* BodyOf(Collider* c);

    // The components of `self`'s object and, when it is another object, of its body's.
    // Bits `shift` and `shift + 1` of a contact's `entered` stand for those two objects.
    void CallSide(const TriggerEvent& e, Collider* self, Collider* other, int shift);

    void Deliver(const TriggerEvent& e);

    void Dispatch();

    // Ends every contact of collider `id` now, with end calls to the sides that began.
    void EndContacts(std::uint32_t id);
};
