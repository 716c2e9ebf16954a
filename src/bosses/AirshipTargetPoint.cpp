/*
 * Publishes a target x such as 1 - 9 = -8, for an own width of 1 and a view of 9.
 */
#include "bosses/AirshipTargetPoint.h"

void AirshipTargetPoint::Start() {
    TargetPoints::Start();
    const Vector2 view = View();
    x = OwnSize().x - view.x;
    SetTargetPoint(x, y);
}
