#pragma once
#include <SDL.h>

#include <string>

#include "platform/core/Math.h"

struct WindowOptions;

// The window, its renderer and the letterbox: the viewport is the largest rect of
// the world's aspect that fits the drawable, centred. Pointer events arrive in
// window coordinates and leave in viewport pixels (high-DPI scaled).
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with `error` set when the window or every renderer fails.
    bool Open(const WindowOptions& options, std::string& error);

    // Re-reads the drawable size and recomputes the viewport (cheap; every frame).
    void Layout();
    // Clears the whole drawable (the letterbox bars) and selects the viewport.
    void BeginFrame();
    void Present() { SDL_RenderPresent(renderer); }

    Vector2 WindowToViewport(float x, float y) const;
    Vector2 ViewportToWindow(Vector2 viewport) const;
    // Touch positions come normalised to the renderer's viewport (SDL's renderer maps them).
    Vector2 TouchToViewport(float nx, float ny) const;

    // Reads the whole drawable as an ARGB surface (the caller frees it), or null.
    SDL_Surface* ReadPixels();

    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Window* Window() const { return window; }
    const SDL_Rect& Viewport() const { return viewport; }
    bool Software() const { return software; }
    std::string RendererName() const;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    SDL_Rect viewport{0, 0, 1, 1};
    int drawableWidth = 1, drawableHeight = 1;
    float pixelsPerPointX = 1, pixelsPerPointY = 1;  // drawable pixels per window coordinate
};
