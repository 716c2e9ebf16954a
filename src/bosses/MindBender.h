#pragma once
#include "bosses/Bosses.h"

// The spell-casting boss. (A first version: characters and projectiles only need to
// recognise it; its fight arrives with the bosses.)
class MindBender : public Bosses {};
