#pragma once
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/PointerHitTest.h"

class Canvas;
class Dropdown;
class GameObject;
class InputField;
class InputSystem;
class Selectable;
class Widget;
struct WidgetAction;

// Routes pointer presses, typed text and scripted widget actions to widgets, and
// keeps the drawing order of the canvases. One per engine, fed by that engine's input
// system (added before it) at the frame's input point.
//
// Pointer: a press on an interactable selectable presses it; a button clicks (and a
// dropdown opens) when the pointer comes back up inside it; a slider follows the
// pointer while it is held; an input field takes focus. A press away from the focused
// field ends its edit. Scripted actions act at once, by widget object name, on active
// widgets only: Click (buttons click, dropdowns open, input fields take focus), Select
// (a dropdown's value), Slide (a slider's value) and Type (text into the input field
// named by the action, else the focused one).
//
// Controller: while navigation is on, the d-pad moves a highlight between the
// interactable widgets (those under the navigation root, when one is set) to the
// nearest one in that direction, and A presses the highlighted one: a button clicks,
// a dropdown steps to its next option, an input field takes focus; left and right
// move a highlighted slider. A press of A that pressed a widget is not also a tap.
// The highlight goes when the pointer is used.
class UiSystem : public FrameSystem, public PointerHitTest {
public:
    struct Entry {
        Widget* widget;
        Canvas* canvas;
    };

    // Answers the input's hit test from now until it is destroyed.
    explicit UiSystem(InputSystem& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's UI system: Current() asserts there is one.
    static UiSystem* TryCurrent();
    static UiSystem& Current();

    // The topmost active widget that takes pointer input under `screenPos`, or null.
    // An open dropdown's list counts as that dropdown.
    Widget* HitTest(Vector2 screenPos) const;
    bool TakesPointerAt(Vector2 screenPos) const override { return HitTest(screenPos) != nullptr; }
    // Routes this frame's input to the widgets.
    void ReadInput() override;

    // Active widgets back to front: canvases by sortingOrder then creation, each
    // canvas's widgets in hierarchy order (an object's widgets in the order added).
    const std::vector<Entry>& DrawOrder() const;

    // The first active widget whose object has this name (hierarchy order), or null.
    Widget* FindWidget(std::string_view objectName) const;

    InputField* Focused() const;
    // Moves the focus (null clears it); the field losing it gets onEndEdit.
    void Focus(InputField* field);
    // True while a field has focus: the backend keeps text input on exactly then.
    bool WantsTextInput() const;

    // Controller navigation: on by default over every widget; `root` limits it to the
    // widgets under one object (an open panel).
    void SetNavigation(bool on, GameObject* root = nullptr);
    bool NavigationOn() const { return navigationOn; }
    // The widget the controller's highlight is on, or null.
    Selectable* NavigationFocus() const;

    Dropdown* OpenDropdown() const;
    void SetOpenDropdown(Dropdown* dropdown);

    // Called by widgets and canvases as they are enabled and disabled.
    void Register(Widget* widget);
    void Unregister(Widget* widget);
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    void RebuildOrder() const;
    bool OrderStale() const;
    void Collect(GameObject* object, Canvas* canvas) const;
    void ApplyAction(const WidgetAction& action);
    void PointerPressed(Vector2 pos);
    void PointerReleased(Vector2 pos);
    void KeyboardToFocused(const InputSystem& input);
    void Navigate(InputSystem& input);
    bool Navigable(Selectable* s) const;
    Selectable* Nearest(Selectable* from, float dx, float dy) const;
    void PressWithPad(Selectable* s);
    static Selectable* SelectableOf(Widget* widget);

    InputSystem& input;
    std::vector<Widget*> widgets;
    std::vector<Canvas*> canvases;
    mutable std::vector<Entry> order;
    mutable std::vector<Canvas*> canvasScratch;
    mutable std::vector<Widget*> widgetScratch;
    mutable bool orderDirty = true;
    mutable unsigned long orderParentChanges = 0;  // GameObject::ParentChanges() at the last rebuild

    Ref<Selectable> pressed;  // under the pointer since its press
    Ref<InputField> focused;
    Ref<Dropdown> openDropdown;
    bool navigationOn = true;
    Ref<GameObject> navigationRoot;
    Ref<Selectable> navigationFocus;
};
