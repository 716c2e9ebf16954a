#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"
#include "platform/input/EventSource.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHitTest.h"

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
    virtual void PadPressed(PadButton button) = 0;
    virtual void TextTyped(std::string_view text) = 0;
    virtual void WidgetActionQueued(const WidgetAction& action) = 0;
};

// This frame's input, filled by the event sources (the backend's, scripts, pilots),
// cleared at the start of every frame. One per engine; Input's functions read the
// current engine's (TryCurrent).
class InputSystem : public FrameSystem {
public:
    // The current engine's input system, or null.
    static InputSystem* TryCurrent();

    void BeginFrame();
    // The frame's input: cleared, then every event source polled in the order added.
    void ReadInput() override;
    void AddEventSource(EventSource* s) { eventSources.push_back(s); }
    void RemoveEventSource(EventSource* s);
    // What Input::PointerOverUI asks (the UI system); null: nothing takes the pointer.
    void SetHitTest(const PointerHitTest* test) { hitTest = test; }
    bool PointerOverUi() const { return hitTest && hitTest->TakesPointerAt(pointer); }

    // Event feed (backends and scripts).
    void PressPointer(Vector2 screenPos);  // a tap: one per finger or click
    void ReleasePointer(Vector2 screenPos);
    void MovePointer(Vector2 screenPos);
    // Letters and Space are dropped while text is being entered: they are the text.
    void PressKey(Key key);
    void PressPad(PadButton button);
    // A tap that is not the pointer's (a key or a controller button).
    void PressTap();
    // The UI took this frame's key or button tap (a controller pressed a widget).
    void ConsumeActionTap() { actionTap = false; }
    void SetTextEntry(bool on) { textEntry = on; }
    // The window lost the keyboard focus, or was minimised or hidden, this frame.
    void ReportFocusLost() { focusLost = true; }
    void ReportControllerRemoved() { controllerRemoved = true; }
    // Minimised or hidden: nobody sees the window until it comes back.
    void SetWindowHidden(bool hidden) { windowHidden = hidden; }
    bool TextEntry() const { return textEntry; }
    void TypeText(std::string_view text);
    void QueueWidgetAction(WidgetAction action);

    bool TapDown() const { return pointerDown || actionTap; }
    bool PointerDown() const { return pointerDown; }
    bool PointerHeld() const { return pointerHeld; }
    Vector2 Pointer() const { return pointer; }
    bool KeyDown(Key key) const { return keys[static_cast<std::size_t>(key)]; }
    bool PadDown(PadButton button) const { return pads[static_cast<std::size_t>(button)]; }
    bool FocusLost() const { return focusLost; }
    bool ControllerRemoved() const { return controllerRemoved; }
    bool WindowHidden() const { return windowHidden; }
    const std::string& Typed() const { return typed; }
    std::vector<WidgetAction>& WidgetActions() { return widgetActions; }
    int TapsThisFrame() const { return taps; }
    void SetObserver(InputObserver* o) { observer = o; }

    // Where a scripted tap with no position lands: set by the backend to the screen centre.
    Vector2 defaultTapPosition{640, 360};

private:
    std::vector<EventSource*> eventSources;
    const PointerHitTest* hitTest = nullptr;
    InputObserver* observer = nullptr;
    bool pointerDown = false;
    bool actionTap = false;
    bool textEntry = false;
    bool focusLost = false;
    bool controllerRemoved = false;
    bool windowHidden = false;
    bool pointerHeld = false;
    int taps = 0;
    Vector2 pointer{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> pads{};
    std::string typed;
    std::vector<WidgetAction> widgetActions;
};
