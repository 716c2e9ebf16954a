#pragma once
#include "platform/core/Scene.h"

// A burst of the victory fireworks; it ends itself.
class Firework : public Component {
protected:
    void Start() override;
};
