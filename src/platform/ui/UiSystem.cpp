/*
 * Keeps a back-to-front list of active widgets and uses it to send pointer, keyboard, controller
 * and scripted input to the right one. Widgets and canvases register themselves, which marks the
 * list dirty; it is rebuilt by walking the object tree from each outermost canvas. ReadInput
 * drives a frame: scripted actions first, then pointer, keyboard and controller. The pressed,
 * focused, open and highlighted widgets are held as references shared by these steps, and state is
 * generally updated before listeners run, since they may call back in.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

// The input system must outlive this object, because the destructor calls it again to remove the
// hit test.
UiSystem::UiSystem(InputSystem& in) : input(in) {
    widgets.reserve(256);
    order.reserve(256);
    widgetScratch.reserve(8);
    input.SetHitTest(this);
}

UiSystem::~UiSystem() {
    input.SetHitTest(nullptr);
    // Widgets and canvases may outlive the system. Clearing their back pointers stops a later
    // ~Widget from unregistering with a destroyed system.
    for (Widget* w : widgets) w->system = nullptr;
    for (Canvas* c : canvases) c->system = nullptr;
}

UiSystem* UiSystem::TryCurrent() { return Engine::CurrentSystem<UiSystem>(); }

UiSystem& UiSystem::Current() {
    UiSystem* ui = TryCurrent();
    assert(ui && "the engine has no UI system");
    return *ui;
}

// ---- Registration and order ----------------------------------------------------------------

void UiSystem::Register(Widget* widget) {
    // Registering twice is harmless; without this check the widget would be listed twice in
    // `widgets`.
    if (widget->system == this) return;
    if (widget->system) widget->system->Unregister(widget);
    widget->system = this;
    widgets.push_back(widget);
    orderDirty = true;
}

void UiSystem::Unregister(Widget* widget) {
    if (widget->system != this) return;
    widget->system = nullptr;
    widgets.erase(std::remove(widgets.begin(), widgets.end(), widget), widgets.end());
    // Dropped from the order at once, so nothing reads a widget that is going away.
    order.erase(
        std::remove_if(order.begin(), order.end(), [widget](const Entry& e) { return e.widget == widget; }),
        order.end());
    orderDirty = true;
}

void UiSystem::Register(Canvas* canvas) {
    if (canvas->system == this) return;
    canvas->system = this;
    canvases.push_back(canvas);
    orderDirty = true;
}

void UiSystem::Unregister(Canvas* canvas) {
    if (canvas->system != this) return;
    canvas->system = nullptr;
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
    order.erase(
        std::remove_if(order.begin(), order.end(), [canvas](const Entry& e) { return e.canvas == canvas; }),
        order.end());
    orderDirty = true;
}

// Rebuilds on every call, stale or not. The returned reference is to the live list, so its
// contents change with the next rebuild or Unregister.
const std::vector<UiSystem::Entry>& UiSystem::DrawOrder() const {
    RebuildOrder();
    return order;
}

void UiSystem::RebuildOrder() const {
    order.clear();
    canvasScratch.clear();
    // Nested canvases draw with the canvas they sit in.
    for (Canvas* c : canvases)
        if (c->IsActiveAndEnabled() &&
            !(c->gameObject->Parent() && c->gameObject->Parent()->GetComponentInParent<Canvas>()))
            canvasScratch.push_back(c);
    std::sort(canvasScratch.begin(), canvasScratch.end(), [](const Canvas* a, const Canvas* b) {
        // Sequence() breaks ties, giving canvases with equal sortingOrder a fixed order; std::sort
        // alone does not keep equal elements in place.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->Sequence() < b->Sequence();
    });
    for (Canvas* c : canvasScratch) Collect(c->gameObject, c);
    orderDirty = false;
    orderParentChanges = GameObject::ParentChanges();
}

// Widgets and canvases mark the order dirty as they are enabled and disabled; a move to
// another parent is the one change they cannot see.
bool UiSystem::OrderStale() const { return orderDirty || orderParentChanges != GameObject::ParentChanges(); }

// Adds an object's own widgets before its children's, so children draw over their parents. An
// inactive object cuts off its whole subtree. The canvas passed down is the outermost one, even
// below a nested canvas.
void UiSystem::Collect(GameObject* object, Canvas* canvas) const {
    if (!object->ActiveInHierarchy()) return;
    // One scratch vector serves the whole recursion. That works only because it is fully read
    // before the first child is visited; merging the two loops would let a child overwrite it.
    widgetScratch.clear();
    object->GetComponents(widgetScratch);
    for (Widget* w : widgetScratch)
        if (w->IsActiveAndEnabled() && w->system == this) order.push_back({w, canvas});
    for (GameObject* child : object->Children()) Collect(child, canvas);
}

Widget* UiSystem::FindWidget(std::string_view objectName) const {
    if (OrderStale()) RebuildOrder();
    // With duplicate names the widget drawn furthest back wins, as the list runs back to front.
    for (const Entry& e : order)
        if (e.widget->gameObject->Name() == objectName) return e.widget;
    return nullptr;
}

// ---- Hit test ------------------------------------------------------------------------------

Widget* UiSystem::HitTest(Vector2 screenPos) const {
    // The open list is tested before the widgets, so it takes the pointer even where it overlaps
    // widgets later in the order.
    if (Dropdown* d = openDropdown.Get();
        d && d->IsActiveAndEnabled() && d->PopupScreenRect().Contains(screenPos))
        return d;
    if (OrderStale()) RebuildOrder();
    // Walks front to back, so the first match is the topmost widget.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Widget* w = it->widget;
        // raycastTarget is a plain field whose changes do not mark the order dirty, so it is
        // tested here and not when the list is built.
        if (!w->raycastTarget || !w->IsActiveAndEnabled()) continue;
        if (it->canvas->CanvasToScreen(w->CanvasRect()).Contains(screenPos)) return w;
    }
    return nullptr;
}

// Returns null for a widget with no selectable on its object or above it, such as a bare
// background image. Such a widget still blocks the pointer but does nothing with it.
Selectable* UiSystem::SelectableOf(Widget* widget) {
    if (!widget) return nullptr;
    if (auto* s = dynamic_cast<Selectable*>(widget)) return s;
    // A label or icon inside a button acts for the button.
    return widget->gameObject->GetComponentInParent<Selectable>();
}

// ---- Focus and popups ----------------------------------------------------------------------

InputField* UiSystem::Focused() const { return focused.Get(); }
bool UiSystem::WantsTextInput() const { return focused.Get() != nullptr; }
Dropdown* UiSystem::OpenDropdown() const { return openDropdown.Get(); }

void UiSystem::Focus(InputField* field) {
    InputField* previous = focused.Get();
    // Focusing the field that already has focus must not fire onEndEdit or restart focusedSince.
    if (previous == field) return;
    focused = field;
    if (field) {
        field->focused = true;
        field->focusedSince = Time::UnscaledTime();
    }
    // The old field is notified last, so an onEndEdit listener that asks for the focus, or moves
    // it again, works from the new state.
    if (previous) {
        previous->focused = false;
        previous->onEndEdit.Invoke(previous->text);
    }
}

void UiSystem::SetOpenDropdown(Dropdown* dropdown) {
    Dropdown* previous = openDropdown.Get();
    if (previous == dropdown) return;
    // Replaced before Hide() runs, so anything Hide() calls already sees the new dropdown as the
    // open one.
    openDropdown = dropdown;
    if (previous) previous->Hide();
}

// ---- Input ---------------------------------------------------------------------------------

void UiSystem::ReadInput() {
    if (OrderStale()) RebuildOrder();
    // By index: a listener may queue more actions.
    for (std::size_t i = 0; i < input.WidgetActions().size(); ++i) ApplyAction(input.WidgetActions()[i]);

    if (input.PointerDown()) {
        navigationFocus = nullptr;
        PointerPressed(input.Pointer());
    }
    // Runs in the same call as the press, so a slider jumps to the pointer at once, and a tap that
    // went down and up within one frame is still released and clicks.
    if (Selectable* s = pressed.Get()) {
        if (auto* slider = dynamic_cast<Slider*>(s); slider && slider->IsInteractable())
            slider->SetValue(slider->ValueAt(input.Pointer()));
        if (!input.PointerHeld()) PointerReleased(input.Pointer());
    }
    KeyboardToFocused(input);
    Navigate(input);
    // Comes last because every step above can move the focus.
    input.SetTextEntry(focused.Get() != nullptr);
}

// ---- Controller navigation -----------------------------------------------------------------

void UiSystem::SetNavigation(bool on, GameObject* root) {
    navigationOn = on;
    navigationRoot = root;
    // Both fields are set first because Navigable reads navigationRoot; a highlight outside the
    // new root is dropped.
    if (!on || !Navigable(navigationFocus.Get())) navigationFocus = nullptr;
}

// Checks the highlight again on each read, since its widget may have been disabled or hidden since
// it was stored.
Selectable* UiSystem::NavigationFocus() const {
    Selectable* s = navigationFocus.Get();
    return navigationOn && Navigable(s) ? s : nullptr;
}

bool UiSystem::Navigable(Selectable* s) const {
    if (!s || !s->IsInteractable() || !s->raycastTarget) return false;
    if (GameObject* root = navigationRoot.Get()) {
        if (!root->ActiveInHierarchy()) return false;
        // Climbs from the widget towards the top; running out of parents means it lies outside the
        // root. The root object itself counts as inside.
        const GameObject* o = s->gameObject;
        while (o && o != root) o = o->Parent();
        if (!o) return false;
    }
    return true;
}

Selectable* UiSystem::Nearest(Selectable* from, float dx, float dy) const {
    if (orderDirty) RebuildOrder();
    const Rect a = from ? from->ScreenRect() : Rect{};
    const Vector2 centre{a.x + a.width / 2, a.y + a.height / 2};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (const Entry& e : order) {
        auto* s = dynamic_cast<Selectable*>(e.widget);
        if (!s || s == from || !Navigable(s)) continue;
        if (!from) return s;  // nothing highlighted yet: the first widget
        const Rect r = s->ScreenRect();
        // (dx, dy) is a unit step along one axis, so `along` is the distance between centres in
        // that direction and `across` the distance sideways. Up is dy = -1 because y grows
        // downwards.
        const float along = (r.x + r.width / 2 - centre.x) * dx + (r.y + r.height / 2 - centre.y) * dy;
        const float across =
            std::abs((r.x + r.width / 2 - centre.x) * dy) + std::abs((r.y + r.height / 2 - centre.y) * dx);
        // Skips widgets behind the current one or level with it, including those centred at the
        // same point.
        if (along <= 1) continue;
        // Straight ahead beats a nearer widget off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

void UiSystem::Navigate(InputSystem& input) {
    if (!navigationOn) return;
    Selectable* current = NavigationFocus();
    struct Move {
        PadButton button;
        float dx, dy;
    };
    static constexpr Move kMoves[] = {{PadButton::DpadUp, 0, -1},
                                      {PadButton::DpadDown, 0, 1},
                                      {PadButton::DpadLeft, -1, 0},
                                      {PadButton::DpadRight, 1, 0}};
    // Buttons pressed in the same frame apply in table order, each starting from where the one
    // before left the highlight.
    for (const Move& m : kMoves) {
        if (!input.PadDown(m.button)) continue;
        if (auto* slider = dynamic_cast<Slider*>(current); slider && m.dx != 0) {
            // One press moves a tenth of the range, so 5 for a range of 0 to 50. With a reversed
            // range the step is negative, and right still heads for maxValue.
            slider->SetValue(slider->Value() + m.dx * (slider->maxValue - slider->minValue) / 10);
            continue;
        }
        if (Selectable* next = Nearest(current, m.dx, m.dy)) current = next;
    }
    // Stored before A is handled, so a direction and A in one frame press the newly highlighted
    // widget. It also clears a highlight that is no longer navigable.
    navigationFocus = current;
    if (current && input.PadDown(PadButton::A)) {
        PressWithPad(current);
        // The tap is consumed for any highlighted widget, even a slider, on which PressWithPad has
        // no effect.
        input.ConsumeActionTap();
    }
}

void UiSystem::PressWithPad(Selectable* s) {
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Click();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
        // The empty check also guards the modulo below from dividing by zero. With three options,
        // value 2 wraps to 0.
        if (!dropdown->options.empty())
            dropdown->SetValue((dropdown->Value() + 1) % static_cast<int>(dropdown->options.size()));
    } else if (auto* field = dynamic_cast<InputField*>(s)) {
        Focus(field);
    }
}

void UiSystem::PointerPressed(Vector2 pos) {
    if (Selectable* old = pressed.Get()) old->pressed = false;
    pressed = nullptr;

    // An open list takes the press: an item is chosen, anything else just closes it.
    if (Dropdown* d = openDropdown.Get()) {
        // The item is looked up before Hide(), while the list is still open; -1 means no item was
        // chosen.
        const int item = d->IsActiveAndEnabled() ? d->ItemAt(pos) : -1;
        d->Hide();
        if (item >= 0 && d->IsInteractable()) d->SetValue(item);
        // The press goes no further: widgets under the list are not pressed and a focused field
        // keeps its focus.
        return;
    }

    Selectable* target = SelectableOf(HitTest(pos));
    // Done before the interactable test, so a press on empty space or on a disabled widget also
    // ends the edit.
    if (InputField* f = focused.Get(); f && f != target) Focus(nullptr);
    if (!target || !target->IsInteractable()) return;
    target->pressed = true;
    pressed = target;
    if (auto* field = dynamic_cast<InputField*>(target)) Focus(field);
}

void UiSystem::PointerReleased(Vector2 pos) {
    Selectable* s = pressed.Get();
    // Cleared before any click, so a button's listener finds no widget still held.
    pressed = nullptr;
    if (!s) return;
    s->pressed = false;
    // Releasing over a label inside the button counts, because SelectableOf maps it to the same
    // button. Sliding off, or being disabled while held, cancels the click.
    if (!s->IsInteractable() || SelectableOf(HitTest(pos)) != s) return;
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Click();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
        dropdown->Show();
    }
}

void UiSystem::KeyboardToFocused(const InputSystem& input) {
    InputField* f = focused.Get();
    if (!f) return;
    // A field disabled or made non-interactable during an edit loses focus here, which still sends
    // onEndEdit.
    if (!f->IsInteractable()) {
        Focus(nullptr);
        return;
    }
    bool changed = false;
    // Backspace applies before typed text: "ab" with Backspace and "c" in one frame becomes "ac",
    // with a single onValueChanged.
    if (input.KeyDown(Key::Backspace)) changed |= f->Backspace();
    if (!input.Typed().empty()) changed |= f->Append(input.Typed());
    if (changed) f->onValueChanged.Invoke(f->GetText());
    // Follows the change event, so listeners get the final text through onValueChanged before
    // onEndEdit.
    if (input.KeyDown(Key::Enter) || input.KeyDown(Key::Escape)) Focus(nullptr);
}

void UiSystem::ApplyAction(const WidgetAction& action) {
    using Kind = WidgetAction::Kind;
    if (action.kind == Kind::Type && action.widget.empty()) {
        InputField* f = focused.Get();
        if (!f) {
            Log::Write("No input field has focus for typed text \"" + Log::Excerpt(action.text) + "\"");
            return;
        }
        if (f->Append(action.text)) f->onValueChanged.Invoke(f->GetText());
        return;
    }

    // The name may be that of a label or icon; SelectableOf then climbs to the control that holds
    // it. A widget with no such control is logged like a missing one.
    Widget* w = FindWidget(action.widget);
    Selectable* s = w ? SelectableOf(w) : nullptr;
    if (!s) {
        Log::Write("No active widget named " + Log::Excerpt(action.widget));
        return;
    }
    if (!s->IsInteractable()) {
        Log::Write("Widget " + Log::Excerpt(action.widget) + " is not interactable");
        return;
    }
    switch (action.kind) {
        case Kind::Click:
            if (auto* button = dynamic_cast<Button*>(s)) {
                button->Click();
            } else if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
                if (dropdown->IsOpen())
                    dropdown->Hide();
                else
                    dropdown->Show();
            } else if (auto* field = dynamic_cast<InputField*>(s)) {
                Focus(field);
            } else {
                Log::Write("Widget " + Log::Excerpt(action.widget) + " can't be clicked");
            }
            break;
        case Kind::Select:
            if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
                // Closes the list if it was open, so a scripted choice leaves the same state as a
                // tap on an item.
                dropdown->Hide();
                dropdown->SetValue(action.index);
            } else {
                Log::Write("Widget " + Log::Excerpt(action.widget) + " is not a dropdown");
            }
            break;
        case Kind::Slide:
            if (auto* slider = dynamic_cast<Slider*>(s))
                slider->SetValue(action.value);
            else
                Log::Write("Widget " + Log::Excerpt(action.widget) + " is not a slider");
            break;
        case Kind::Type:
            if (auto* field = dynamic_cast<InputField*>(s)) {
                // Text goes into the named field without moving the focus, and listeners hear of
                // it only when Append reports a change.
                if (field->Append(action.text)) field->onValueChanged.Invoke(field->GetText());
            } else {
                Log::Write("Widget " + Log::Excerpt(action.widget) + " is not an input field");
            }
            break;
    }
}
