#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input/Input.h"

class InputSystem;

// Game controllers through SDL's game-controller API, hot-plugged: every pad that is
// plugged in is opened (also those there at start, which SDL announces the same way),
// its buttons become pad presses, the right trigger a press once pulled past half way.
// An unplugged pad is closed with one log line and reported to the input system.
class SdlControllers {
public:
    SdlControllers();
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // True when the event was a controller's.
    bool Handle(const SDL_Event& e, InputSystem& input);
    int Count() const { return static_cast<int>(pads.size()); }

    // A virtual pad that SDL treats as plugged in, for tests and tools; -1 when SDL
    // can't make one. Its buttons are set until changed.
    int AttachVirtual();
    void SetVirtualButton(int id, PadButton button, bool down);
    void DetachVirtual(int id);

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        bool triggerHeld;
    };
    Pad* Find(SDL_JoystickID id);

    bool started = false;
    std::vector<Pad> pads;
    std::vector<SDL_Joystick*> virtuals;  // by virtual id; null once detached
};
