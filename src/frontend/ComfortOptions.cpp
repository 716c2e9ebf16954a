/*
 * Shows and flips three choices without keeping a copy of them. Each toggle reads the current
 * value from DesktopSettings, writes the opposite and calls Show, which reads all three again, so
 * the captions follow the store and not the click.
 */
#include "frontend/ComfortOptions.h"

#include "frontend/BaseUI.h"
#include "frontend/DesktopSettings.h"
#include "platform/ui/Text.h"

namespace {
void Caption(const Ref<Text>& t, const char* what, bool on) {
    if (t) t->SetText(std::string(what) + (on ? ": On" : ": Off"));
}
}  // namespace

void ComfortOptions::Awake() {
    Component::Awake();
    // Hidden directly and not through Close, which would play the click sound.
    if (panel) panel->SetActive(false);
    Show();
}

void ComfortOptions::Show() {
    Caption(pauseCaption, "Pause when away", DesktopSettings::PauseOnFocusLoss());
    Caption(shakeCaption, "Reduce shake", DesktopSettings::ReduceShake());
    Caption(flashCaption, "Reduce flashes", DesktopSettings::ReduceFlashes());
}

void ComfortOptions::Click() {
    if (ui) ui->ButtonClickAudio();
}

void ComfortOptions::Open() {
    Click();
    // Refreshed before the panel appears, in case a choice was changed elsewhere since the
    // captions were last written.
    Show();
    if (panel) panel->SetActive(true);
}

void ComfortOptions::Close() {
    Click();
    if (panel) panel->SetActive(false);
}

void ComfortOptions::TogglePauseOnFocusLoss() {
    Click();
    DesktopSettings::SetPauseOnFocusLoss(!DesktopSettings::PauseOnFocusLoss());
    Show();
}

void ComfortOptions::ToggleReduceShake() {
    Click();
    DesktopSettings::SetReduceShake(!DesktopSettings::ReduceShake());
    Show();
}

void ComfortOptions::ToggleReduceFlashes() {
    Click();
    DesktopSettings::SetReduceFlashes(!DesktopSettings::ReduceFlashes());
    Show();
}
