#pragma once
#include "platform/core/Scene.h"

// The Mindbender's manipulation: a wide circle that reaches out when the spell is cast,
// takes hold of the mines inside it in that moment, and switches itself off again.
class GrowthSpell : public Component {
public:
    float radius = 6;  // scene

protected:
    void OnTriggerEnter(Collider* other) override;
};
