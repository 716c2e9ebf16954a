#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Enter,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F11,
    F12,
    Count
};

// A game controller's buttons, by their place on the pad; the right trigger counts as
// a button once pulled past half way.
enum class PadButton { A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, RightTrigger, Count };

// Key names as scripts and logs spell them ("S", "Escape", "Space" ...); Key::None when unknown.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);
// Pad button names as scripts spell them ("A", "Start", "DpadUp", "RightTrigger" ...);
// PadButton::Count when unknown.
PadButton PadButtonFromName(std::string_view name);
const char* PadButtonName(PadButton button);

// What the game reads of this frame's input. The pointer is in screen pixels,
// origin top-left, as the camera's conversions expect.
class Input {
public:
    // A tap happened this frame: a primary press (left mouse button or a finger going
    // down), or Space, Up or a controller's A, which tap as a finger does.
    static bool TapDown();
    // This frame's tap came from the pointer, so the pointer's position belongs to it.
    static bool TapFromPointer();
    // The primary pointer is held down.
    static bool PointerHeld();
    static Vector2 PointerPosition();
    static bool KeyDown(Key key);
    static bool PadDown(PadButton button);
    // The player looked away this frame: the window lost focus or was minimised.
    static bool FocusLost();
    // A controller was unplugged this frame.
    static bool ControllerRemoved();
    // True when an active widget that takes pointer input lies under the pointer.
    static bool PointerOverUI();
    // Text typed this frame (for the focused text field).
    static const std::string& TypedText();
};
