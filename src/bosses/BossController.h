#pragma once
#include "platform/core/Engine.h"

// Boss sequencing: brings in the next boss on a boss stage.
class BossController : public Component, public SingleInstance<BossController> {
public:
    bool bossActive = false;
    void SpawnBoss() {}

protected:
    void Awake() override {
        Component::Awake();
        RegisterInstance(this);
    }
};
