#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Escape, Enter, Backspace, Left, Right, Up, Down, F1, F2, F3,
    Count
};

// Key names as scripts and logs spell them ("S", "Escape", "Space" ...); Key::None when unknown.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

// What the game reads of this frame's input. The pointer is in screen pixels,
// origin top-left, as the camera's conversions expect.
class Input {
public:
    // A primary press (left mouse button or a finger going down) happened this frame.
    static bool TapDown();
    // The primary pointer is held down.
    static bool PointerHeld();
    static Vector2 PointerPosition();
    static bool KeyDown(Key key);
    // True when an active widget that takes pointer input lies under the pointer.
    static bool PointerOverUI();
    // Text typed this frame (for the focused text field).
    static const std::string& TypedText();
};
