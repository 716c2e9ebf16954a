#pragma once
#include "platform/core/Scene.h"

class Bosses;

// The blast of the airship's rocket strike: hurts the player it touches by the
// airship's cannon damage. Its template ends it when the effect has played.
class Explosion : public Component {
public:
    Ref<Bosses> airship;      // the boss on the scene object "The Blimp"
    float airshipDamage = 0;  // its cannon damage, read once

    void Destroy();

protected:
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};
