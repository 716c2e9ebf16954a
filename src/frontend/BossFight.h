#pragma once
#include "platform/core/Scene.h"

// Boss sequencing as the screens, the stage flow and the pilot see it: whether a boss
// fight is under way, and the call for the next boss. The boss controller is the one;
// it is declared here, below them all, so that none of them depends on the bosses.
class BossFight : public Component {
public:
    // The play scene's boss controller, from its creation step until it is destroyed.
    static inline BossFight* inScene = nullptr;

    bool bossActive = false;

    virtual void SpawnBoss() = 0;

    ~BossFight() override {
        if (inScene == this) inScene = nullptr;
    }
};
