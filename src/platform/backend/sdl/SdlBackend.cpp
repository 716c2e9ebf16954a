/*
 * Runs the game's window on SDL: it opens the display, turns queued SDL events into calls on
 * InputSystem, draws the UI and paces the frames. Create hands back a backend only once Open has
 * succeeded and registers it with the engine as renderer and event source; the destructor undoes
 * both. Poll fills the input that Draw later reads for the window's own keys, while DrawFrame
 * records the UI and replays it only when needed. Window events, full-screen changes and captures
 * invalidate the draw pass, which ties event handling to drawing. The Push methods queue made-up
 * SDL events, so they take the same way through Poll as real ones.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlAudioOpening.h"
#include "platform/backend/sdl/SdlControllers.h"
#include "platform/backend/sdl/SdlDrawPass.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/backend/sdl/SdlSprites.h"
#include "platform/backend/sdl/SdlSubsystems.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace {
// The window events after which the window is on screen again.
bool ShowsWindow(Uint8 windowEvent) {
    // Poll and WaitWhileHidden share this list, so both lift the hidden state on the same events.
    return windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SHOWN ||
           windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_MAXIMIZED;
}

// Init and Quit must get the same mask, so that exactly what was started is shut down. Sound is
// not in it, as SdlAudioBackend opens that separately.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL reports no driver (null) until video is initialised, and that counts as false here, so the
// answer only means something after a successful Init.
bool DrawsOffScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

// When Open fails, the half-opened backend is destroyed on return, which the destructor allows
// for; the reason stays in `error`. The engine is given plain pointers and the caller owns the
// backend, so the engine has to outlive it.
std::unique_ptr<SdlBackend> SdlBackend::Create(StandardEngine& engine, const WindowOptions& options,
                                               std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(engine, options));
    if (!backend->Open(error)) return nullptr;
    engine.SetRenderer(backend.get());
    engine.AddEventSource(backend.get());
    return backend;
}

SdlBackend::SdlBackend(StandardEngine& e, const WindowOptions& o) : engine(e), options(o) {}

// On success videoStarted is true and the destructor owes one Quit; on failure it is false.
// Example: SDL_VIDEODRIVER is unset, SDL settles on "dummy" and DISPLAY is ":0", so video is shut
// down and started again with "x11". Any non-empty SDL_VIDEODRIVER skips the retry.
bool SdlBackend::StartVideo(std::string& error) {
    if (!SdlSubsystems::Init(kSubsystems)) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    videoStarted = true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!DrawsOffScreen() || (asked && *asked)) return true;

    // SDL's own pick now and then falls through to drawing off screen although a display
    // is there; asking for that display's driver by name gets it. Off-screen drawing
    // only counts when asked for (SDL_VIDEODRIVER=offscreen): nobody would see the game.
    SdlSubsystems::Quit(kSubsystems);
    // Cleared at once, because if no candidate starts, the destructor must not quit the subsystems
    // a second time.
    videoStarted = false;
    // The order matters where both variables are set, as in a Wayland session that also serves X11
    // programs: x11 is tried first, and wayland only if that fails.
    const char* candidates[][2] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
    for (const auto& [variable, driver] : candidates) {
        const char* value = SDL_getenv(variable);
        if (!value || !*value) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool started = SdlSubsystems::Init(kSubsystems);
        // The hint is meant for this one Init. It is reset whether or not that worked, so it can't
        // steer a later start of video.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) {
            videoStarted = true;
            Log::Debug(std::string("SDL picked off-screen drawing; using the ") + driver +
                       " display instead");
            return true;
        }
    }
    error =
        "No display to open a window on (SDL found only off-screen drawing; set SDL_VIDEODRIVER=offscreen "
        "to draw without one)";
    return false;
}

// Each step needs the ones before it: video before the window, the window before whatever draws
// with its renderer. On false, the parts made so far stay in their members for the destructor to
// release.
bool SdlBackend::Open(std::string& error) {
    // One finger or one click is one tap: no mouse events made from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL looks at this hint when a texture is created, so it has to be set before sprites and
    // text make theirs.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The sound device opens beside the window, once these hints are set: the window
    // and the first frames never wait for it.
    if (options.sound)
        engine.Audio().OpenDevice(std::make_unique<SdlAudioOpening>(engine.Audio().ClipFolder()));
    if (!StartVideo(error)) return false;
    window = std::make_unique<SdlWindow>();
    if (!window->Open(options, error)) return false;
    IMG_Init(IMG_INIT_PNG);
    SetWindowIcon();
    // The pass is built last because it is given the sprites and text objects themselves; the
    // destructor lets go in the reverse order.
    sprites = std::make_unique<SdlSprites>(window->Renderer(), options.spriteCacheFolder);
    text = std::make_unique<SdlText>(window->Renderer());
    pass = std::make_unique<SdlDrawPass>(window->Renderer(), *sprites, *text);
    // Desktop SDL starts with text input on; it belongs to focused input fields only.
    SDL_StopTextInput();
    Log::Debug("Window " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) +
               " with the " + window->RendererName() + " renderer");
    return true;
}

// A missing icon is logged and nothing more: Open carries on, and hasIcon is set only once the
// icon has been handed to the window.
void SdlBackend::SetWindowIcon() {
    const std::string path = Assets::Path("icons/skybolt.svg");
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Write("The window has no icon: " + path + " could not be read (" + IMG_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window->Window(), icon);
    // SDL keeps its own copy of the icon, so the loaded surface can go right away.
    SDL_FreeSurface(icon);
    hasIcon = true;
}

// Also runs after an Open that stopped halfway, when some of these pointers are still empty and
// resetting them does nothing. Sprites, text and pass were made with the window's renderer, so
// they go before the window, and the window goes before SDL's video.
SdlBackend::~SdlBackend() {
    // Another renderer may have been set since Create; that one is left in place.
    if (engine.GetRenderer() == this) engine.SetRenderer(nullptr);
    engine.RemoveEventSource(this);
    if (textInputOn) SDL_StopTextInput();
    controllers.reset();
    pass.reset();
    text.reset();
    sprites.reset();
    window.reset();
    if (videoStarted) SdlSubsystems::Quit(kSubsystems);
    Screen::Reset();
}

// ---- Events --------------------------------------------------------------------------------

void SdlBackend::Poll(InputSystem& input) {
    // Laid out before any event is read, since mouse and finger positions below are converted
    // through the window.
    window->Layout();
    input.defaultTapPosition = {static_cast<float>(Screen::Width()) / 2,
                                static_cast<float>(Screen::Height()) / 2};
    // A frame with a press reports the pointer where the last press was, so motion
    // queued behind it (or a window's enter event) can't move what the press hit.
    bool pressed = false;
    Vector2 pressedAt{};
    auto press = [&](Vector2 at) {
        input.PressPointer(at);
        pressed = true;
        pressedAt = at;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Controllers get the first look, and an event they handle goes no further. Until the
        // first Draw, or a call for a virtual controller, there is no controllers object and
        // events go straight to the switch.
        if (controllers && controllers->Handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized, shown again: what the window showed may be gone.
                pass->Invalidate();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        engine.Quit();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        window->Layout();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.ReportFocusLost();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Minimising counts as losing focus as well as being hidden, while
                        // SDL_WINDOWEVENT_HIDDEN below sets only the hidden state.
                        input.ReportFocusLost();
                        input.SetWindowHidden(true);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:  // also while a new window is being mapped
                        input.SetWindowHidden(true);
                        break;
                    default:
                        if (ShowsWindow(e.window.event)) input.SetWindowHidden(false);
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that stand for a touch are dropped, because the finger event
                // already made the tap. This backs up the hint set in Open and also covers the
                // ones PushMouseButton makes with fromTouch.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    press(window->WindowToViewport(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.ReleasePointer(window->WindowToViewport(static_cast<float>(e.button.x),
                                                                  static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.MovePointer(window->WindowToViewport(static_cast<float>(e.motion.x),
                                                               static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // Every finger is a tap; the first one down drives the pointer until it lifts.
                if (primaryFinger < 0) primaryFinger = static_cast<std::int64_t>(e.tfinger.fingerId);
                press(window->TouchToViewport(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (static_cast<std::int64_t>(e.tfinger.fingerId) == primaryFinger)
                    input.MovePointer(window->TouchToViewport(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                // With fingers 5 and 6 down in that order, 5 is the primary: 6 has made its tap,
                // but its motion and lift are ignored. Once 5 lifts, 6 does not take over; the
                // next finger to come down does.
                if (static_cast<std::int64_t>(e.tfinger.fingerId) == primaryFinger) {
                    input.ReleasePointer(window->TouchToViewport(e.tfinger.x, e.tfinger.y));
                    primaryFinger = -1;
                }
                break;
            case SDL_KEYDOWN: {
                const Key key = KeyFromSdl(e.key.keysym.sym);
                // Held keys repeat only for deleting text; game keys fire once per press.
                if (e.key.repeat && key != Key::Backspace) break;
                // Alt+Enter is the other full-screen key; the game never hears it as Enter.
                input.PressKey(key == Key::Enter && (e.key.keysym.mod & KMOD_ALT) ? Key::F11 : key);
                break;
            }
            case SDL_TEXTINPUT:
                // Typed characters come this way, with keyboard layout and input method already
                // applied, and not from the key events above. UpdateTextInput decides when SDL
                // sends them.
                input.TypeText(e.text.text);
                break;
            default:
                break;
        }
    }
    // Example: a press at (100, 50) followed by motion to (300, 50) in the same poll ends with the
    // pointer at (100, 50). With several presses the last one counts.
    if (pressed) input.MovePointer(pressedAt);
}

// Compares the focused field with the previous frame's and acts only on a change. Going from one
// field straight to another sends the new area but leaves text input running, so it is not stopped
// and started in between.
void SdlBackend::UpdateTextInput() {
    InputField* field = engine.Ui().Focused();
    if (field && field != textInputField) {
        // Tells the platform where the field is, so a phone's keyboard or an IME can avoid it.
        const Rect r = field->ScreenRect();
        // Both corners are converted and the size is their difference, because the viewport may be
        // scaled in the window. Corners landing at (10, 20) and (110, 40) give an area 100 wide
        // and 20 high.
        const Vector2 a = window->ViewportToWindow({r.x, r.y});
        const Vector2 b = window->ViewportToWindow({r.x + r.width, r.y + r.height});
        SDL_Rect area{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                      static_cast<int>(b.y - a.y)};
        SDL_SetTextInputRect(&area);
        if (!textInputOn) SDL_StartTextInput();
    } else if (!field && textInputOn) {
        SDL_StopTextInput();
    }
    textInputField = field;
    textInputOn = field != nullptr;
}

// ---- Drawing -------------------------------------------------------------------------------

bool SdlBackend::DrawFrame(bool reuseShown) {
    // Records the UI first and then decides whether to replay it. With reuseShown false it draws
    // without asking whether anything changed, as captures need. The result tells Draw whether
    // there is something to present.
    window->Layout();
    pass->Record(engine.Ui(), window->Viewport());
    const bool draw = !reuseShown || !pass->SameAsShown();
    if (draw) {
        window->BeginFrame();
        pass->Replay();
    }
    // Called for kept frames too, since their text was recorded just the same.
    text->EndFrame();
    // A frame drawn to be read back is not on screen.
    if (!reuseShown) pass->Invalidate();
    return draw;
}

// The window's own keys, read from the frame's input like the game's keys, so a script's
// or a recording's F11 and F12 do what the keyboard's do.
void SdlBackend::HandleWindowKeys() {
    const InputSystem& input = engine.Input();
    if (input.KeyDown(Key::F11)) SetFullscreen(!Fullscreen());
    if (input.KeyDown(Key::F12)) SaveScreenshotToDataFolder();
}

// The window keys come before drawing on purpose: F11 changes the layout and F12 draws a frame for
// reading back, and both invalidate the pass, so the DrawFrame below draws afresh.
void SdlBackend::Draw(Engine&) {
    UpdateTextInput();
    HandleWindowKeys();
    // A frame like the one on screen is neither drawn nor presented: the window keeps it.
    if (DrawFrame(true)) {
        window->Present();
        ++framesPresented;
    } else {
        ++framesKept;
    }
    // Looking for controllers takes a while; the first picture does not wait for it. Pads
    // plugged in already are announced at the next poll, as if just plugged in.
    Controllers();
}

// Leaves the outputs untouched and returns false when the pixels can't be read. Otherwise `argb`
// holds the rows from the top without gaps, pixel (x, y) at y * width + x. Nothing is presented.
bool SdlBackend::CapturePixels(std::vector<std::uint32_t>& argb, int& width, int& height) {
    DrawFrame(false);
    SDL_Surface* surface = window->ReadPixels();
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time because pitch counts bytes and may include padding: a row
        // of 3 pixels takes 12 bytes, but with a pitch of 16 the next one starts at byte 16.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                                 y * surface->pitch);
        std::copy(row, row + width, argb.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(surface);
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    DrawFrame(false);
    SDL_Surface* surface = window->ReadPixels();
    if (!surface) {
        Log::Write("Screenshot failed: " + std::string(SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) Log::Write("Screenshot " + pngPath + " could not be written: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

SdlControllers& SdlBackend::Controllers() {
    if (!controllers) controllers = std::make_unique<SdlControllers>();
    return *controllers;
}

// Only looks, never creates: before the controllers object exists the count is 0, even with a pad
// plugged in.
int SdlBackend::ControllerCount() const { return controllers ? controllers->Count() : 0; }
int SdlBackend::AttachVirtualController() { return Controllers().AttachVirtual(); }
void SdlBackend::SetVirtualControllerButton(int id, PadButton button, bool down) {
    Controllers().SetVirtualButton(id, button, down);
}
void SdlBackend::DetachVirtualController(int id) { Controllers().DetachVirtual(id); }

bool SdlBackend::Hidden() const { return engine.Input().WindowHidden(); }

// Stands in for Poll while nothing is visible, sleeping up to half a second for an event instead
// of spinning. Key, mouse and finger events taken here are dropped, so they don't reach the game.
void SdlBackend::WaitWhileHidden() {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 500)) return;
    InputSystem& input = engine.Input();
    do {
        // In a do-while loop, continue jumps to the condition, so the next event is still fetched.
        if (controllers && controllers->Handle(e, input)) continue;
        if (e.type == SDL_QUIT) engine.Quit();
        if (e.type != SDL_WINDOWEVENT) continue;
        pass->Invalidate();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.Quit();
        if (ShowsWindow(e.window.event)) input.SetWindowHidden(false);
    } while (SDL_PollEvent(&e));
    // The time away is no frame of play.
    nextFrameDue = 0;
    // Zero means "no earlier frame": PaceFrame then skips one measurement and frameSeconds keeps
    // its last value.
    lastPace = 0;
}

// Waits until the frame is due and measures the time since the last call; a frameCap of 0 or less
// means no waiting. With 1,000,000 ticks a second and a cap of 50, the period is 20,000 ticks, and
// a frame 10,000 ticks early sleeps 10 ms.
void SdlBackend::PaceFrame() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (options.frameCap > 0) {
        const std::uint64_t period = frequency / static_cast<std::uint64_t>(options.frameCap);
        // More than a frame behind (a stall, a slow renderer): start counting afresh.
        if (nextFrameDue == 0 || now > nextFrameDue + period) nextFrameDue = now;
        if (now < nextFrameDue) {
            SDL_Delay(static_cast<Uint32>((nextFrameDue - now) * 1000 / frequency));
            now = SDL_GetPerformanceCounter();
        }
        // Counted from the due time and not from now, so small errors in sleeping don't add up. A
        // frame due at 1,000,000 that comes at 1,005,000 leaves the next one due at 1,020,000,
        // with a period of 20,000.
        nextFrameDue += period;
    }
    // `now` was read again after the sleep, so the wait is included. The limit of 0.1 s keeps a
    // stall from becoming one huge step: 2 s away counts as 0.1 s.
    if (lastPace != 0)
        frameSeconds = std::min(
            0.1f, static_cast<float>(static_cast<double>(now - lastPace) / static_cast<double>(frequency)));
    lastPace = now;
}

Vector2 SdlBackend::ViewportToWindow(Vector2 screenPos) const { return window->ViewportToWindow(screenPos); }

void SdlBackend::PushMouseButton(Vector2 screenPos, bool down, bool fromTouch) {
    const Vector2 at = window->ViewportToWindow(screenPos);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window->Window());
    // With fromTouch the event carries SDL's touch-mouse id, which Poll ignores.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

// `finger` must not be negative, as primaryFinger uses -1 for "none".
void SdlBackend::PushFinger(Vector2 screenPos, bool down, int finger) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window->Window(), &w, &h);
    const Vector2 at = window->ViewportToWindow(screenPos);
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window: (320, 180) in a 640 by 360 window
    // becomes (0.5, 0.5). The sizes start at 1 so that the division holds even if SDL fills in
    // nothing.
    e.tfinger.x = at.x / static_cast<float>(w);
    e.tfinger.y = at.y / static_cast<float>(h);
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    e.tfinger.windowID = SDL_GetWindowID(window->Window());
    SDL_PushEvent(&e);
}

// Only the event is queued; the real window is neither minimised nor restored.
void SdlBackend::PushMinimised(bool minimised) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->Window());
    e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
}

// Only the press is sent, as Poll does nothing with key releases. `repeat` stays 0 from the zeroed
// event, so Poll takes it for a fresh press; Enter with `alt` arrives as F11.
void SdlBackend::PushKey(Key key, bool alt) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window->Window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SdlFromKey(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

bool SdlBackend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window->Window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(std::string("The display refused ") + (on ? "full screen" : "to leave full screen") +
                   ": " + SDL_GetError());
        return false;
    }
    window->Layout();
    pass->Invalidate();
    // Reached only after the display agreed, so a refused change is not remembered. There may be
    // no settings store.
    if (SettingsStore* settings = engine.Settings()) settings->SetInt(kFullscreenKey, on ? 1 : 0);
    return true;
}

bool SdlBackend::Fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and shares one with plain full
    // screen, so the whole mask is compared; a test for non-zero would accept both.
    return (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Returns the path written, or an empty string when the folder can't be made or the screenshot
// fails.
std::string SdlBackend::SaveScreenshotToDataFolder() {
    if (!DataFolder::Ensure()) {
        Log::Write("Screenshot not saved: the data folder " + DataFolder::Path() + " can't be made");
        return "";
    }
    char stamp[32] = "skybolt";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The stamp takes 23 characters, which fits the 32. If the local time can't be had, the plain
    // name stays.
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "skybolt-%Y%m%d-%H%M%S", &local);
    std::string path = DataFolder::File(std::string(stamp) + ".png");
    // Stamps go by the second, so a second shot within it gets "-2", then "-3", and no earlier
    // picture is overwritten.
    for (int n = 2; Files::FileExists(path); ++n)
        path = DataFolder::File(std::string(stamp) + "-" + std::to_string(n) + ".png");
    if (!SaveScreenshot(path)) return "";
    Log::Write("Screenshot saved to " + path);
    return path;
}

std::string SdlBackend::RendererName() const { return window->RendererName(); }

bool SdlBackend::SoftwareRenderer() const { return window->Software(); }

SdlBackend::Stats SdlBackend::GetStats() const {
    Stats s;
    s.textRenders = text->Renders();
    s.spriteRasters = sprites->Rasterisations();
    s.spritesDrawn = pass->SpritesDrawn();
    s.widgetsDrawn = pass->WidgetsDrawn();
    s.framesPresented = framesPresented;
    s.framesKept = framesKept;
    // Assigns only the DrawCoverage base of `s`, leaving the counters filled in above as they are.
    static_cast<DrawCoverage&>(s) = pass->LastCoverage();
    return s;
}
