/*
 * When a Hazard enters, widens the circle to `radius` and disables it until something enables it
 * again.
 */
#include "bosses/GrowthSpell.h"

#include "platform/physics/CircleCollider.h"

void GrowthSpell::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other || !other->CompareTag("Hazard")) return;
    if (auto* circle = GetComponent<CircleCollider>()) {
        circle->radius = radius;
        circle->SetEnabled(false);
    }
}
