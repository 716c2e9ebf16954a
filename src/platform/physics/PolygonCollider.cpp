/*
 * Turns the editable outline into convex, counter-clockwise pieces for the overlap tests.
 * RefreshPieces compares the points with its saved copy and, when they differ, orders the ring,
 * keeps a small convex ring whole and cuts up the rest by ear clipping. Corners of successive
 * pieces lie end to end in pieceVertices, with pieceSizes telling where each piece stops. Bounds
 * works straight from the points, so it needs no earlier cut.
 */
#include "platform/physics/PolygonCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {
// The most corners one convex piece may have (the overlap test's own limit).
constexpr std::size_t kMaxPieceCorners = 8;
constexpr float kAreaEpsilon = 1e-8f;

// Twice the signed area of triangle o, a, b: positive when the path turns left, negative when
// right, 0 when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise ring. The default square adds 0.5 for each of its
// four edges, so twice is 2 and the area 1.
float SignedArea(const PoolVector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// For a counter-clockwise ring.
bool IsConvex(const PoolVector<Vector2>& p) {
    for (std::size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

PolygonCollider::PolygonCollider() { points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}; }

::Bounds PolygonCollider::Bounds() const {
    const Transform& t = transform();
    if (points.empty()) {
        const Vector2 c = t.TransformPoint(Vector3(offset)).XY();
        return ::Bounds::FromMinMax(c, c);
    }
    // The box grows from a real corner, since starting at zero would wrongly take in the world
    // origin.
    const Vector2 first = t.TransformPoint(Vector3(offset + points[0])).XY();
    ::Bounds b = ::Bounds::FromMinMax(first, first);
    for (std::size_t i = 1; i < points.size(); ++i)
        b.Encapsulate(t.TransformPoint(Vector3(offset + points[i])).XY());
    return b;
}

unsigned PolygonCollider::RefreshPieces() {
    if (cut && seenPoints == points) return piecesVersion;
    cut = true;
    seenPoints = points;
    // Moves before the early returns, so losing all area also shows as a change.
    ++piecesVersion;
    pieceVertices.clear();
    pieceSizes.clear();

    const float area = points.size() >= 3 ? SignedArea(points) : 0;
    if (std::fabs(area) < kAreaEpsilon) {
        Log::Write("PolygonCollider on " + gameObject->Name() + " has no area; it touches nothing");
        return piecesVersion;
    }
    PoolVector<Vector2> ring(points.begin(), points.end());
    // The convexity test and the clipping below both read a left turn as an outward corner, so a
    // clockwise ring is turned round first.
    if (area < 0) std::reverse(ring.begin(), ring.end());

    if (ring.size() <= kMaxPieceCorners && IsConvex(ring)) {
        pieceVertices = ring;
        pieceSizes.push_back(static_cast<int>(ring.size()));
        return piecesVersion;
    }

    // Ear clipping: cut off a convex corner whose triangle holds no other corner.
    PoolVector<int> left;
    for (std::size_t i = 0; i < ring.size(); ++i) left.push_back(static_cast<int>(i));
    auto emit = [&](int a, int b, int c) {
        if (std::fabs(Cross(ring[a], ring[b], ring[c])) < kAreaEpsilon) return;  // a sliver adds nothing
        pieceVertices.push_back(ring[a]);
        pieceVertices.push_back(ring[b]);
        pieceVertices.push_back(ring[c]);
        pieceSizes.push_back(3);
    };
    // Each pass removes one corner or gives up with the fan, so the loop ends. An L of six
    // corners, none dropped as straight, loses three here and leaves the last triangle to the
    // final emit.
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            const float turn = Cross(ring[a], ring[b], ring[c]);
            if (std::fabs(turn) < kAreaEpsilon) {  // a corner on a straight edge: drop it
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            // A right turn is a notch: its triangle lies outside the outline.
            if (turn < 0) continue;
            bool empty = true;
            // Another corner inside the triangle means the cut would cross the outline there.
            for (int k : left)
                if (k != a && k != b && k != c && InTriangle(ring[k], ring[a], ring[b], ring[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            emit(a, b, c);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only a crossing outline gets here; a fan keeps most of its area.
            Log::Write("PolygonCollider on " + gameObject->Name() +
                       " crosses itself; its shape is approximate");
            for (std::size_t i = 1; i + 1 < left.size(); ++i) emit(left[0], left[i], left[i + 1]);
            return piecesVersion;
        }
    }
    emit(left[0], left[1], left[2]);
    return piecesVersion;
}
