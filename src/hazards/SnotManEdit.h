#pragma once
#include "platform/core/Engine.h"

// The snot man that comes up from behind.
class SnotManEdit : public Component {
public:
    void ResetSnotMan() {}
};
