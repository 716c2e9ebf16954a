#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

// A simple polygon (convex or not, no self-crossing) through `points`, in the
// object's local units around `offset`. Concave outlines are cut into triangles
// for the overlap tests; fewer than three points, or no area, never touch anything.
// It starts as a unit square.
class PolygonCollider : public Collider {
public:
    PolygonCollider();

    PoolVector<Vector2> points;

    ColliderShape Shape() const override { return ColliderShape::Polygon; }
    ::Bounds Bounds() const override;

private:
    friend class PhysicsWorld;

    // Cuts `points` into convex pieces when they changed; returns a counter that
    // moves whenever the pieces do.
    unsigned RefreshPieces();

    PoolVector<Vector2> seenPoints;
    PoolVector<Vector2> pieceVertices;  // counter-clockwise, piece after piece
    PoolVector<int> pieceSizes;
    unsigned piecesVersion = 0;
    bool cut = false;
};
