// The trigger pass: pairs from the broad phase, exact overlap tests, contacts diffed step
// against step, and the begin, continue and end callbacks in a fixed order.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsParts;

// The broad phase reports pairs of fat boxes that began to overlap, for proxies
// that were added or re-inserted this step (it may repeat a pair already known).
void PhysicsWorld::Impl::AddPair(void* userA, void* userB) {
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
bool PhysicsWorld::Impl::ShapesOverlap(const Piece& a, const b2Transform& xa, const Piece& b,
                                       const b2Transform& xb) {
    if (a.upright && b.upright) return true;
    if (a.circle && b.circle) {
        const float r = a.circleShape.m_radius + b.circleShape.m_radius;
        return b2DistanceSquared(b2Mul(xa, a.circleShape.m_p), b2Mul(xb, b.circleShape.m_p)) <= r * r;
    }
    if (a.upright && b.circle) return CircleMeetsBox(b, xb, a.aabb);
    if (b.upright && a.circle) return CircleMeetsBox(a, xa, b.aabb);
    return b2TestOverlap(a.Shape(), 0, b.Shape(), 0, xa, xb);
}

bool PhysicsWorld::Impl::CircleMeetsBox(const Piece& circle, const b2Transform& xf, const b2AABB& box) {
    const b2Vec2 c = b2Mul(xf, circle.circleShape.m_p);
    const b2Vec2 nearest(b2Clamp(c.x, box.lowerBound.x, box.upperBound.x),
                         b2Clamp(c.y, box.lowerBound.y, box.upperBound.y));
    const float r = circle.circleShape.m_radius;
    return b2DistanceSquared(c, nearest) <= r * r;
}

// Pairs live while their fat boxes overlap; each step tests the live ones exactly.
void PhysicsWorld::Impl::FindCandidates(const PhysicsLayers& layers) {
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

// Step against step: ends for pairs gone, begins for new ones, continues for the rest.
void PhysicsWorld::Impl::DiffContacts() {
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

Contact* PhysicsWorld::Impl::FindContact(std::uint64_t key) {
    const auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                                     [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it != contacts.end() && it->key == key ? &*it : nullptr;
}

// Calls every component of `o`; the contact is live as this starts (unless `ended`:
// the contact already ended as it began, and this side hears of it all the same).
void PhysicsWorld::Impl::CallObject(GameObject* o, TriggerKind kind, std::uint64_t key, Collider* other,
                                    bool ended) {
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
Rigidbody* PhysicsWorld::Impl::BodyOf(Collider* c) {
    if (c->record >= 0) {
        const ColliderRecord& r = colliders[static_cast<std::size_t>(c->record)];
        if (r.bodiesEpoch == bodiesEpoch) return r.body;
    }
    return c->AttachedRigidbody();
}

// The components of `self`'s object and, when it is another object, of its body's.
// Bits `shift` and `shift + 1` of a contact's `entered` stand for those two objects.
void PhysicsWorld::Impl::CallSide(const TriggerEvent& e, Collider* self, Collider* other, int shift) {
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

void PhysicsWorld::Impl::Deliver(const TriggerEvent& e) {
    Collider* low = e.low.Get();
    Collider* high = e.high.Get();
    if (!low || !high) return;
    CallSide(e, low, high, 0);
    CallSide(e, high, low, 2);
}

void PhysicsWorld::Impl::Dispatch() {
    // Callbacks never add to `events` (only a step does), so indexing it is safe.
    for (const TriggerKind pass : {TriggerKind::Exit, TriggerKind::Enter, TriggerKind::Stay})
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == pass) Deliver(events[i]);
    events.clear();
}

// Ends every contact of collider `id` now, with end calls to the sides that began.
void PhysicsWorld::Impl::EndContacts(std::uint32_t id) {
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
