#pragma once
#include <string>

#include "platform/core/Scene.h"

class Animator;

// A hazard bird: whatever it touches first ends its flight. A character it touches
// takes its damage, and every contact scores its points. Its flight comes from its
// template; the bird release wakes it again ("HasDied" false).
class Bird : public Component {
public:
    Ref<Animator> anim;
    std::string boolName;  // scene: the bool that shows the bird dead
    float damage = 0;      // scene
    int points = 1;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider* other) override;

private:
    float Damage() const;
};
