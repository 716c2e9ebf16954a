#pragma once
#include "platform/core/Scene.h"

// The strike of a storm: one object, shown again and again by the storm controller.
// It damages any character it touches and grows a point stronger with every hit,
// for the whole scene. Its template ends each showing when the effect has played.
class StormStrike : public Component {
public:
    int damage = 8;

    void Disable();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    float Damage() const;
};
