#pragma once
#include "player/Character.h"

// The player character.
class Player : public Character {};
