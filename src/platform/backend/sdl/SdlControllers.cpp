/*
 * Turns SDL's controller events into pad presses and keeps the list of opened pads, and makes
 * virtual pads that come in by the same route. Handle gets SDL events one at a time: an added
 * device is opened and stored in pads, later events find it there by instance id, and a removed
 * one is closed and reported. Virtual pads are kept in a list of their own as raw joysticks, and
 * become entries in pads when their added event reaches Handle. Whatever is open has to be closed
 * before the subsystem shuts down, which the destructor sees to.
 */
#include "platform/backend/sdl/SdlControllers.h"

#include <string>

#include "platform/backend/sdl/SdlSubsystems.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace {
// Past half way presses the trigger; it must come back under a quarter to press again.
constexpr Sint16 kTriggerPress = 16384;
constexpr Sint16 kTriggerRelease = 8192;

// Buttons with no counterpart here, such as the shoulders, give PadButton::Count, which Handle
// passes on to PressPad unfiltered.
PadButton FromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::Count;
    }
}

// The reverse of FromSdl, for virtual pads; -1 where there is no SDL button, as for RightTrigger,
// which SDL reports as an axis.
int ToSdl(PadButton button) {
    switch (button) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::DpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::DpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        default:
            return -1;
    }
}

std::string NameOf(SDL_GameController* c) {
    const char* name = SDL_GameControllerName(c);
    return name && *name ? name : "game controller";
}
}  // namespace

SdlControllers::SdlControllers() {
    started = SdlSubsystems::Init(SDL_INIT_GAMECONTROLLER);
    if (!started) Log::Write(std::string("Controllers are off: ") + SDL_GetError());
}

// Pads and virtual joysticks are closed while the subsystem still runs, and Quit is called only if
// Init worked, so the two stay balanced.
SdlControllers::~SdlControllers() {
    for (const Pad& p : pads) SDL_GameControllerClose(p.controller);
    pads.clear();
    for (std::size_t i = 0; i < virtuals.size(); ++i) DetachVirtual(static_cast<int>(i));
    if (started) SdlSubsystems::Quit(SDL_INIT_GAMECONTROLLER);
}

// The pointer goes into the vector, so it is good only until a pad is added or removed; null for a
// pad that isn't open.
SdlControllers::Pad* SdlControllers::Find(SDL_JoystickID id) {
    for (Pad& p : pads)
        if (p.id == id) return &p;
    return nullptr;
}

bool SdlControllers::Handle(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index, which shifts as devices come and go; the
            // other events carry the instance id, so that is what Pad keeps.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::Write(std::string("A controller was plugged in but could not be opened: ") +
                           SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (Find(id)) {
                SDL_GameControllerClose(c);  // already open: SDL reference-counts it
                return true;
            }
            pads.push_back({c, id, false});
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (auto it = pads.begin(); it != pads.end(); ++it)
                if (it->id == e.cdevice.which) {
                    // The name is read before the close, as it belongs to the open controller.
                    Log::Write(NameOf(it->controller) + " unplugged");
                    SDL_GameControllerClose(it->controller);
                    pads.erase(it);
                    input.ReportControllerRemoved();
                    break;
                }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (Find(e.cbutton.which)) input.PressPad(FromSdl(e.cbutton.button));
            return true;
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                if (Pad* p = Find(e.caxis.which)) {
                    // Readings of 17000, 12000, 17000, 8000, 17000 give two presses: the dip to
                    // 12000 doesn't let go of the trigger, the one to 8000 does.
                    if (!p->triggerHeld && e.caxis.value >= kTriggerPress) {
                        p->triggerHeld = true;
                        input.PressPad(PadButton::RightTrigger);
                    } else if (p->triggerHeld && e.caxis.value < kTriggerRelease) {
                        p->triggerHeld = false;
                    }
                }
            return true;
        default:
            return false;
    }
}

int SdlControllers::AttachVirtual() {
    if (!started) return -1;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    // The id is the position in virtuals. DetachVirtual leaves a null there instead of erasing, so
    // the other ids keep their meaning.
    virtuals.push_back(j);
    return static_cast<int>(virtuals.size()) - 1;
}

void SdlControllers::SetVirtualButton(int id, PadButton button, bool down) {
    if (id < 0 || id >= static_cast<int>(virtuals.size()) || !virtuals[id]) return;
    if (button == PadButton::RightTrigger) {
        // A full pull is past kTriggerPress and 0 is under kTriggerRelease, so down and then up
        // gives one press in Handle.
        SDL_JoystickSetVirtualAxis(virtuals[id], SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : 0);
        return;
    }
    if (const int b = ToSdl(button); b >= 0) SDL_JoystickSetVirtualButton(virtuals[id], b, down ? 1 : 0);
}

void SdlControllers::DetachVirtual(int id) {
    if (id < 0 || id >= static_cast<int>(virtuals.size()) || !virtuals[id]) return;
    SDL_Joystick* j = virtuals[id];
    virtuals[id] = nullptr;
    // The instance id is read before the close and then looked up among the devices, because the
    // index AttachVirtual got may have shifted since.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(j);
    SDL_JoystickClose(j);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}
