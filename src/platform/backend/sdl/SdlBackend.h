#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/StandardEngine.h"
#include "platform/backend/sdl/DrawCoverage.h"
#include "platform/core/Math.h"
#include "platform/input/EventSource.h"
#include "platform/input/Input.h"

class SdlWindow;
class SdlSprites;
class SdlText;
class SdlDrawPass;
class SdlControllers;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;  // frames per second PaceFrame holds to; 0 for no cap
    std::string title = "Skybolt";
    std::string spriteCacheFolder;  // rasterised sprites kept between runs; empty for none
    bool sound = false;             // open the sound device on a thread as the window opens
};

// The windowed backend: an SDL window (resizable, high-DPI, the world letterboxed
// at its aspect), its renderer (accelerated, else software), window and input events
// (mouse, touch, keys, typed text), and the draw pass. It registers itself as the
// engine's renderer and event source and unregisters when destroyed, which must
// happen before the engine goes.
//
// Touch and mouse are kept apart: SDL's synthesised mouse-from-touch and
// touch-from-mouse events are off, and any mouse event still marked as coming from
// touch is dropped, so one finger or one click is exactly one tap.
//
// Keys of the window itself: F11 and Alt+Enter switch desktop full screen (the choice
// is stored under kFullscreenKey), F12 saves a screenshot into the data folder.
// Losing focus, being minimised or hidden is reported to the input system.
//
// With WindowOptions::sound the sound device opens on a thread of its own while the
// window opens (SdlAudioOpening), and the engine's audio system takes it over at the
// first frame that finds it open.
class SdlBackend : public Renderer, public EventSource {
public:
    // Null, with `error` saying why, when there is no display or no window can be made.
    static constexpr const char* kFullscreenKey = "Fullscreen";

    static std::unique_ptr<SdlBackend> Create(StandardEngine& engine, const WindowOptions& options,
                                              std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Draw(Engine& engine) override;
    void Poll(InputSystem& input) override;

    // Draws the current scene and writes the whole window as PNG; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& pngPath);
    // Draws the current scene and reads the whole window back, one 0xAARRGGBB value a pixel, rows top down.
    bool CapturePixels(std::vector<std::uint32_t>& argb, int& width, int& height);
    // Desktop full screen on or off; false (one log line) when the display refuses.
    bool SetFullscreen(bool on);
    bool Fullscreen() const;
    // Saves a screenshot into the data folder; its path, or empty on failure.
    std::string SaveScreenshotToDataFolder();
    // Controllers open now.
    int ControllerCount() const;
    // A virtual controller that SDL treats as plugged in, for tests and tools; -1 when
    // SDL can't make one. Its buttons stay as set until changed.
    int AttachVirtualController();
    void SetVirtualControllerButton(int id, PadButton button, bool down);
    void DetachVirtualController(int id);
    // Minimised or hidden: nobody sees the window, so the program neither steps nor draws.
    bool Hidden() const;
    // Sleeps until the window's next event (at most half a second) and takes the events
    // that bring it back, quit it or plug a controller; input meant for nobody is dropped.
    void WaitWhileHidden();
    // Sleeps out the rest of the frame at the frame cap (vsync may be off or not effective).
    void PaceFrame();
    // Wall time between the last two PaceFrame calls, capped at 0.1 s.
    float FrameSeconds() const { return frameSeconds; }

    // Window coordinates of a viewport pixel.
    Vector2 ViewportToWindow(Vector2 screenPos) const;
    // Queue SDL events as the mouse or a finger would make them at a viewport pixel, for
    // tests and tools that drive a real window; they arrive at the next Poll.
    void PushMouseButton(Vector2 screenPos, bool down, bool fromTouch = false);
    void PushFinger(Vector2 screenPos, bool down, int finger = 0);
    // The window manager's word that the window was minimised, or brought back.
    void PushMinimised(bool minimised);
    // A key press as the keyboard would make it (`alt` held or not).
    void PushKey(Key key, bool alt = false);
    std::string RendererName() const;
    bool SoftwareRenderer() const;
    // The game's icon was set on the window.
    bool HasIcon() const { return hasIcon; }

    // The counters, and the last frame's draw calls and the pixels they cover.
    struct Stats : DrawCoverage {
        int textRenders = 0;      // text textures rendered so far
        int spriteRasters = 0;    // SVG rasterisations so far
        int spritesDrawn = 0;     // in the last frame
        int widgetsDrawn = 0;     // in the last frame
        int framesPresented = 0;  // frames drawn and presented so far
        int framesKept = 0;       // frames like the one on screen, neither drawn nor presented
    };
    Stats GetStats() const;

private:
    SdlBackend(StandardEngine& engine, const WindowOptions& options);
    bool Open(std::string& error);
    bool StartVideo(std::string& error);
    // Records the frame and draws it, unless `reuseShown` and it is the frame on screen
    // already; true when it was drawn.
    bool DrawFrame(bool reuseShown);
    void UpdateTextInput();
    void HandleWindowKeys();
    void SetWindowIcon();
    // The controllers, started on first use (after the first frame, or by a tool).
    SdlControllers& Controllers();

    StandardEngine& engine;
    WindowOptions options;
    bool videoStarted = false;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlSprites> sprites;
    std::unique_ptr<SdlText> text;
    std::unique_ptr<SdlDrawPass> pass;
    std::unique_ptr<SdlControllers> controllers;
    bool hasIcon = false;
    bool textInputOn = false;
    const void* textInputField = nullptr;  // compared only, never followed
    std::int64_t primaryFinger = -1;
    std::uint64_t nextFrameDue = 0;
    std::uint64_t lastPace = 0;
    float frameSeconds = 1.0f / 60;
    int framesPresented = 0;
    int framesKept = 0;
};
