#include "platform/input/InputSystem.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

void InputSystem::BeginFrame() {
    tapDown = false;
    taps = 0;
    keys.fill(false);
    typed.clear();
    widgetActions.clear();
}

void InputSystem::PressPointer(Vector2 screenPos) {
    pointer = screenPos;
    tapDown = true;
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
    keys[static_cast<std::size_t>(key)] = true;
    if (observer) observer->KeyPressed(key);
}

void InputSystem::TypeText(std::string_view text) {
    typed += text;
    if (observer && !text.empty()) observer->TextTyped(text);
}

void InputSystem::QueueWidgetAction(WidgetAction action) {
    if (observer) observer->WidgetActionQueued(action);
    widgetActions.push_back(std::move(action));
}

bool Input::TapDown() { return Engine::Current().Input().TapDown(); }
bool Input::PointerHeld() { return Engine::Current().Input().PointerHeld(); }
Vector2 Input::PointerPosition() { return Engine::Current().Input().Pointer(); }
bool Input::KeyDown(Key key) { return Engine::Current().Input().KeyDown(key); }
bool Input::PointerOverUI() {
    Engine& e = Engine::Current();
    return e.Ui().HitTest(e.Input().Pointer()) != nullptr;
}
const std::string& Input::TypedText() { return Engine::Current().Input().Typed(); }

namespace {
constexpr const char* kKeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Space", "Escape", "Enter", "Backspace", "Left",
    "Right", "Up", "Down", "F1", "F2", "F3"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<std::size_t>(Key::Count));
}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i) {
        std::string_view k = kKeyNames[i];
        if (k.size() != name.size()) continue;
        bool same = true;
        for (std::size_t j = 0; j < k.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(k[j])) == std::tolower(static_cast<unsigned char>(name[j]));
        if (same) return static_cast<Key>(i);
    }
    return Key::None;
}

const char* KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(Key::Count) ? kKeyNames[i] : "None";
}
