/*
 * Publishes a target y such as 5 - 1 = 4, for a view of 5 and an own height of 1.
 */
#include "bosses/BigBirdTargetPoint.h"

void BigBirdTargetPoint::Start() {
    TargetPoints::Start();
    const Vector2 view = View();
    y = view.y - OwnSize().y;
    SetTargetPoint(x, y);
}
