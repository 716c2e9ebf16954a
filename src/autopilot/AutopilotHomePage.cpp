#include "autopilot/Autopilot.h"

#include "autopilot/AutopilotValues.h"
#include "platform/render/Screen.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

using namespace AutopilotValues;

// The home page as a person goes through it: the name typed, the difficulty picked, play pressed.
void Autopilot::HomePage(double now) {
    if (Busy() || now - lastHomeStep < kHomeStep) return;
    Engine& e = Engine::Current();
    lastHomeStep = now;

    auto* dropdown = e.FindObjectOfType<Dropdown>();
    if (dropdown && dropdown->IsOpen()) {
        const int want = settings.difficulty >= 0 ? settings.difficulty : dropdown->Value();
        const Rect r = dropdown->ItemScreenRect(want);
        Schedule(now + Reaction(), {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, false);
        return;
    }
    auto* field = e.FindObjectOfType<InputField>();
    if (field && field->IsInteractable() && field->GetText().empty()) {
        if (!field->IsFocused()) {
            TapWidget(field, now);
        } else {
            ScheduleType(now + Reaction(), settings.name);
        }
        return;
    }
    if (field && field->IsFocused()) {
        // Done typing: tap away from the field (on the sky) to leave it.
        Schedule(now + Reaction(),
                 {static_cast<float>(Screen::Width()) * 0.1f, static_cast<float>(Screen::Height()) * 0.9f},
                 false);
        return;
    }
    if (dropdown && dropdown->IsInteractable() && settings.difficulty >= 0 &&
        dropdown->Value() != settings.difficulty) {
        TapWidget(dropdown, now);
        return;
    }
    // The page's play button, by the names it has gone by.
    for (const char* name : {"PlayButton", "StartButton", "Play"})
        if (TapObject(name, now)) return;
}
