#pragma once
#include "platform/core/Math.h"

// The game's viewport in pixels: the letterboxed area of the window that shows the
// world, not the whole window. The SDL backend sets it from the drawable size every
// frame; headless runs keep the reference size. Pointer positions are in these pixels,
// origin top-left, y down.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // The world's shape: the viewport always has this aspect ratio (letterboxed in
    // the window), and it is the headless viewport size.
    static Vector2 ReferenceSize();
    static void SetReferenceSize(int width, int height);
    static float ReferenceAspect();

    // Back to the reference size (a backend going away, tests).
    static void Reset();
};
