/*
 * Sets its point once at Start: a view of (8, 5) and an own size of (1, 1) give (7, 6), or (7, -6)
 * when isTopEntry is false.
 */
#include "bosses/PropManTargetPoint.h"

void PropManTargetPoint::Start() {
    TargetPoints::Start();
    const Vector2 view = View();
    const Vector2 size = OwnSize();
    x = view.x - size.x;
    y = view.y + size.y;
    SetTargetPoint(x, isTopEntry ? y : -y);
}
