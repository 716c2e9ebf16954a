/*
 * Gathers one frame's input for the rest of the program to query. ReadInput clears the per-frame
 * state and polls the event sources, which call back into the press, move and type methods; those
 * set flags, count taps and pass the event to the observer if one is set. The Input functions then
 * read the result from the current engine's system. The name tables at the end turn key and pad
 * names into enum values and back, and depend on the enum order.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

InputSystem* InputSystem::TryCurrent() { return Engine::CurrentSystem<InputSystem>(); }

// Clears only what belongs to a single frame. The pointer position, pointerHeld, text entry and
// the hidden window flag persist, so a pointer pressed in one frame still counts as held in the
// next.
void InputSystem::BeginFrame() {
    pointerDown = false;
    actionTap = false;
    focusLost = false;
    controllerRemoved = false;
    taps = 0;
    keys.fill(false);
    pads.fill(false);
    typed.clear();
    widgetActions.clear();
}

void InputSystem::ReadInput() {
    BeginFrame();
    // Sources run inside this loop, so a Poll must not add or remove sources: that would
    // invalidate the iteration.
    for (EventSource* s : eventSources) s->Poll(*this);
}

void InputSystem::RemoveEventSource(EventSource* s) {
    eventSources.erase(std::remove(eventSources.begin(), eventSources.end(), s), eventSources.end());
}

void InputSystem::PressPointer(Vector2 screenPos) {
    pointer = screenPos;
    pointerDown = true;
    pointerHeld = true;
    ++taps;
    if (observer) observer->Pressed(screenPos);
}

void InputSystem::ReleasePointer(Vector2 screenPos) {
    pointer = screenPos;
    pointerHeld = false;
    if (observer) observer->Released(screenPos);
}

void InputSystem::MovePointer(Vector2 screenPos) {
    pointer = screenPos;
    if (observer) observer->Moved(screenPos);
}

void InputSystem::PressKey(Key key) {
    if (key == Key::None || key == Key::Count) return;
    // The range test needs A to Z to be contiguous in Key. A key dropped here also never reaches
    // the observer.
    if (textEntry && ((key >= Key::A && key <= Key::Z) || key == Key::Space)) return;
    keys[static_cast<std::size_t>(key)] = true;
    if (observer) observer->KeyPressed(key);
    // The observer has heard the key but is not told of the tap: replaying the key produces the
    // tap again.
    if (key == Key::Space || key == Key::Up) PressTap();
}

void InputSystem::PressPad(PadButton button) {
    if (button == PadButton::Count) return;
    pads[static_cast<std::size_t>(button)] = true;
    if (observer) observer->PadPressed(button);
    if (button == PadButton::A) PressTap();
}

void InputSystem::PressTap() {
    actionTap = true;
    ++taps;
}

void InputSystem::TypeText(std::string_view text) {
    typed += text;
    if (observer && !text.empty()) observer->TextTyped(text);
}

void InputSystem::QueueWidgetAction(WidgetAction action) {
    // The observer comes first because the next line moves the action's strings away.
    if (observer) observer->WidgetActionQueued(action);
    widgetActions.push_back(std::move(action));
}

namespace {
// An engine without an input system has nobody pressing anything.
const InputSystem& In() {
    static const InputSystem nobody;
    const InputSystem* in = InputSystem::TryCurrent();
    return in ? *in : nobody;
}
}  // namespace

bool Input::TapDown() { return In().TapDown(); }
bool Input::TapFromPointer() { return In().PointerDown(); }
bool Input::PadDown(PadButton button) { return In().PadDown(button); }
bool Input::FocusLost() { return In().FocusLost(); }
bool Input::ControllerRemoved() { return In().ControllerRemoved(); }
bool Input::PointerHeld() { return In().PointerHeld(); }
Vector2 Input::PointerPosition() { return In().Pointer(); }
bool Input::KeyDown(Key key) { return In().KeyDown(key); }
bool Input::PointerOverUI() { return In().PointerOverUi(); }
const std::string& Input::TypedText() { return In().Typed(); }

namespace {
constexpr const char* kKeyNames[] = {"None",  "A",  "B",    "C",     "D",      "E",     "F",         "G",
                                     "H",     "I",  "J",    "K",     "L",      "M",     "N",         "O",
                                     "P",     "Q",  "R",    "S",     "T",      "U",     "V",         "W",
                                     "X",     "Y",  "Z",    "Space", "Escape", "Enter", "Backspace", "Left",
                                     "Right", "Up", "Down", "F1",    "F2",     "F3",    "F11",       "F12"};
// Checks the number of names only; their order must follow Key, since both lookups use the enum
// value as index.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<std::size_t>(Key::Count));
constexpr const char* kPadNames[] = {"A",      "B",        "X",        "Y",         "Start",       "Back",
                                     "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "RightTrigger"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == static_cast<std::size_t>(PadButton::Count));

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t j = 0; j < a.size(); ++j)
        if (std::tolower(static_cast<unsigned char>(a[j])) != std::tolower(static_cast<unsigned char>(b[j])))
            return false;
    return true;
}
}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1 because None doubles as the "not found" result.
    for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i)
        if (SameWord(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::None;
}

// Ignores case, so "dpadup" finds DpadUp; an unknown name gives Count, which callers must test
// for.
PadButton PadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(PadButton::Count); ++i)
        if (SameWord(kPadNames[i], name)) return static_cast<PadButton>(i);
    return PadButton::Count;
}

const char* PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < static_cast<std::size_t>(PadButton::Count) ? kPadNames[i] : "None";
}

const char* KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(Key::Count) ? kKeyNames[i] : "None";
}
