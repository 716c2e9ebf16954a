#pragma once
#include "platform/core/Scene.h"

// The stat screen as the home page's play button sees it: the points spent are handed
// over for the run. The player's stat screen is the one.
class StatPoints : public Component {
public:
    virtual void StoreData() = 0;
};
