#pragma once
#include "bosses/Bosses.h"

// The spell-casting boss "Mindbender". Characters tell it apart by its type: it shows
// no hit flash and no poison look.
class MindBender : public Bosses {};
