/*
 * Translates between SDL key codes and the game's keys, in both directions. Each function handles
 * letters by offset and the other keys by a switch, so a key added to one switch needs its
 * counterpart in the other.
 */
#include "platform/backend/sdl/SdlKeys.h"

Key KeyFromSdl(SDL_Keycode code) {
    // Relies on Key::A to Key::Z being consecutive, as SDL's letter codes are: SDLK_c is SDLK_a +
    // 2 and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_RETURN:
        // Two codes share this key, so the way back through SdlFromKey gives SDLK_RETURN for both.
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::None;
    }
}

// Undoes KeyFromSdl except where codes were merged: Key::Escape gives SDLK_ESCAPE, not
// SDLK_AC_BACK.
SDL_Keycode SdlFromKey(Key key) {
    if (key >= Key::A && key <= Key::Z) return SDLK_a + (static_cast<int>(key) - static_cast<int>(Key::A));
    switch (key) {
        case Key::Space:
            return SDLK_SPACE;
        case Key::Escape:
            return SDLK_ESCAPE;
        case Key::Enter:
            return SDLK_RETURN;
        case Key::Backspace:
            return SDLK_BACKSPACE;
        case Key::Left:
            return SDLK_LEFT;
        case Key::Right:
            return SDLK_RIGHT;
        case Key::Up:
            return SDLK_UP;
        case Key::Down:
            return SDLK_DOWN;
        case Key::F1:
            return SDLK_F1;
        case Key::F2:
            return SDLK_F2;
        case Key::F3:
            return SDLK_F3;
        case Key::F11:
            return SDLK_F11;
        case Key::F12:
            return SDLK_F12;
        // Key::None ends up here, as does a key without a case above.
        default:
            return SDLK_UNKNOWN;
    }
}
