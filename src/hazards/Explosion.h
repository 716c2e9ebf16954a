#pragma once
#include "platform/core/Scene.h"

class Bosses;

// The blast of the airship's rocket strike: hurts the player it touches by the
// airship's cannon damage, once (a blast whose look grows can touch the player twice).
// Its template ends it when the effect has played.
class Explosion : public Component {
public:
    Ref<Bosses> airship;      // the boss on the scene object "The Blimp"
    float airshipDamage = 0;  // its cannon damage, read once
    bool struck = false;      // the player has taken this blast

    void Destroy();

protected:
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};
