#pragma once
#include "platform/core/Engine.h"

// A floating mine drifting in from the right.
class FloatingMines : public Component {
public:
    bool hasExploded = false;
};
