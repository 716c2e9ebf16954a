#pragma once
#include "platform/core/Engine.h"

// Storms: strikes at random heights while a storm is called.
class StormController : public Component {
public:
    void CallStorm(float /*sTimer*/) {}
    void EndStorm() {}
};
