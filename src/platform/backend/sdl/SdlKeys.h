#pragma once
#include <SDL.h>

#include "platform/input/Input.h"

// The game's key for an SDL key code; Key::None for keys the game doesn't use.
Key KeyFromSdl(SDL_Keycode code);
// The SDL key code that makes `key` (SDLK_UNKNOWN for Key::None).
SDL_Keycode SdlFromKey(Key key);
