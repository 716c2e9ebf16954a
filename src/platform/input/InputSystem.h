#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

// A widget action from a scripted input file, applied by the UI system by widget name.
struct WidgetAction {
    enum class Kind { Click, Select, Slide, Type };
    Kind kind = Kind::Click;
    std::string widget;
    int index = 0;
    float value = 0;
    std::string text;
};

// Hears every event fed into the input system, whoever feeds it (the recorder of a run).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void Pressed(Vector2 screenPos) = 0;
    virtual void Released(Vector2 screenPos) = 0;
    virtual void Moved(Vector2 screenPos) = 0;
    virtual void KeyPressed(Key key) = 0;
    virtual void TextTyped(std::string_view text) = 0;
    virtual void WidgetActionQueued(const WidgetAction& action) = 0;
};

// This frame's input, filled by the backend's event source and the scripted input,
// cleared at the start of every frame.
class InputSystem {
public:
    void BeginFrame();

    // Event feed (backends and scripts).
    void PressPointer(Vector2 screenPos);   // a tap: one per finger or click
    void ReleasePointer(Vector2 screenPos);
    void MovePointer(Vector2 screenPos);
    void PressKey(Key key);
    void TypeText(std::string_view text);
    void QueueWidgetAction(WidgetAction action);

    bool TapDown() const { return tapDown; }
    bool PointerHeld() const { return pointerHeld; }
    Vector2 Pointer() const { return pointer; }
    bool KeyDown(Key key) const { return keys[static_cast<std::size_t>(key)]; }
    const std::string& Typed() const { return typed; }
    std::vector<WidgetAction>& WidgetActions() { return widgetActions; }
    int TapsThisFrame() const { return taps; }
    void SetObserver(InputObserver* o) { observer = o; }

    // Where a scripted tap with no position lands: set by the backend to the screen centre.
    Vector2 defaultTapPosition{640, 360};

private:
    InputObserver* observer = nullptr;
    bool tapDown = false;
    bool pointerHeld = false;
    int taps = 0;
    Vector2 pointer{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::string typed;
    std::vector<WidgetAction> widgetActions;
};
