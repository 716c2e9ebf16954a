#pragma once
#include "platform/core/Engine.h"

// A burst of the victory fireworks; it ends itself.
class Firework : public Component {
protected:
    void Start() override;
};
