#pragma once
#include "game/ScrollingObject.h"

// Marks cloud templates; a cloud scrolls like any scenery.
class Cloud : public ScrollingObject {};
