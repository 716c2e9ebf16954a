/*
 * Opens the window with its renderer and keeps drawing inside a centred rect of the reference
 * aspect. Open has to succeed before the frame calls are used. BeginFrame repeats Layout each
 * time, so a resize is picked up at the next frame. Layout fills the viewport and the pixel ratios
 * that the coordinate conversions read, and passes the viewport's size on to Screen.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <cmath>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/Screen.h"

// Also cleans up after a failed Open, which can leave a window without a renderer.
SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width > 0 ? options.width : 1280,
                              options.height > 0 ? options.height : 720, flags);
    if (!window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) {
        // No GPU driver: the software renderer is slower but draws the same picture.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        // The reason given is that of the second, software attempt.
        error = std::string("Cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Layout();
    return true;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

void SdlWindow::Layout() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    // Without a usable size the previous layout stays, so the viewport and the ratios never become
    // zero.
    if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return;
    SDL_GetWindowSize(window, &ww, &wh);
    drawableWidth = dw;
    drawableHeight = dh;
    // A drawable 2560 pixels wide in a window 1280 wide gives 2.
    pixelsPerPointX = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    pixelsPerPointY = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;

    const float aspect = Screen::ReferenceAspect();
    int vw = dw, vh = dh;
    // With an aspect of 1.5, a 2000x1000 drawable is too wide: the viewport is 1500x1000 at x 250.
    // One of 1200x1000 is too tall: 1200x800 at y 100.
    if (static_cast<float>(dw) > static_cast<float>(dh) * aspect)
        vw = static_cast<int>(std::lround(static_cast<float>(dh) * aspect));
    else
        vh = static_cast<int>(std::lround(static_cast<float>(dw) / aspect));
    // Rounding can reach 0 on an extremely thin drawable.
    vw = vw > 0 ? vw : 1;
    vh = vh > 0 ? vh : 1;
    viewport = {(dw - vw) / 2, (dh - vh) / 2, vw, vh};
    Screen::SetSize(vw, vh);
}

void SdlWindow::BeginFrame() {
    Layout();
    SDL_RenderSetViewport(renderer, nullptr);
    // The clip rect is renderer state that outlasts a frame; one left set would cut this frame's
    // drawing too.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetViewport(renderer, &viewport);
}

// With a ratio of 2 and the viewport at x 250, window x 200 becomes 400 - 250 = 150. Points over
// the bars come out negative or beyond the viewport's size.
Vector2 SdlWindow::WindowToViewport(float x, float y) const {
    return {x * pixelsPerPointX - static_cast<float>(viewport.x),
            y * pixelsPerPointY - static_cast<float>(viewport.y)};
}

// The inverse of WindowToViewport; Layout keeps both ratios above zero, so the divisions hold.
Vector2 SdlWindow::ViewportToWindow(Vector2 p) const {
    return {(p.x + static_cast<float>(viewport.x)) / pixelsPerPointX,
            (p.y + static_cast<float>(viewport.y)) / pixelsPerPointY};
}

Vector2 SdlWindow::TouchToViewport(float nx, float ny) const {
    // SDL's renderer has already moved the finger into its viewport (ours, set in
    // BeginFrame), as 0..1 of it, clamped to its edges.
    return {nx * static_cast<float>(viewport.w), ny * static_cast<float>(viewport.h)};
}

// Call it after drawing and before Present, as the back buffer's content is undefined once
// presented.
SDL_Surface* SdlWindow::ReadPixels() {
    // Lifted so that the read takes in the letterbox bars, matching a surface of the full drawable
    // size.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, drawableWidth, drawableHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
        0) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    SDL_RenderSetViewport(renderer, &viewport);
    return surface;
}
