#pragma once
#include <SDL2/SDL.h>

// SDL's subsystem start and stop share counters and set-up that are not thread-safe, and
// the sound device opens on a thread of its own while the window opens: every start and
// stop of ours goes through here, one at a time.
class SdlSubsystems {
public:
    // SDL_InitSubSystem; false with SDL's reason in SDL_GetError() (of the calling thread).
    static bool Init(Uint32 flags);
    static void Quit(Uint32 flags);
};
