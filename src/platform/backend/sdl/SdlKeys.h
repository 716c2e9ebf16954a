#pragma once
#include <SDL.h>

#include "platform/input/Input.h"

// The game's key for an SDL key code; Key::None for keys the game doesn't use.
Key KeyFromSdl(SDL_Keycode code);
