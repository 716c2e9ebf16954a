#include "frontend/HomePageControls.h"

#include "frontend/DesktopSettings.h"
#include "frontend/HomePageUI.h"
#include "frontend/Options.h"
#include "platform/input/Input.h"
#include "platform/services/App.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "progression/PlayerName.h"

namespace {
bool Active(const GameObject* o) { return o && o->ActiveInHierarchy(); }
}  // namespace

void HomePageControls::Awake() {
    Component::Awake();
    DesktopSettings::ApplyComfort();
    if (quitPrompt) quitPrompt->SetActive(false);
}

void HomePageControls::AskToQuit() {
    if (homePage) homePage->ButtonClickAudio();
    if (quitPrompt) quitPrompt->SetActive(true);
}

void HomePageControls::StayInGame() {
    if (homePage) homePage->ButtonClickAudio();
    if (quitPrompt) quitPrompt->SetActive(false);
}

void HomePageControls::Quit() {
    if (homePage) homePage->ExitApp();
}

// Escape is the page's own Back button; a reset question open on top keeps it, so nothing closes under it.
void HomePageControls::CloseTab() {
    if (Active(homePage->confirmPanel.Get())) return;
    const int tab = homePage->ActiveTab();
    if (tab == 2) {
        if (Options* options = homePage->panels[2] ? homePage->panels[2]->GetComponent<Options>() : nullptr)
            options->Back();
    } else if (tab == 1 || tab == 3 || tab == 5) {
        homePage->CloseButton();
    } else if (tab == 4) {
        homePage->PlayButton();  // as "No thanks": back to the play set-up the offer came from
    }
}

void HomePageControls::Update() {
    Component::Update();
    const bool asking = Active(quitPrompt.Get());
    // Each key acts only where it belongs: Enter where the name is typed, Escape on the menu.
    const bool onPage = nameField && Active(nameField->gameObject);
    const bool onMenu = !mainMenu || Active(mainMenu.Get());
    if (asking) {
        if (Input::KeyDown(Key::Escape) || Input::PadDown(PadButton::B)) StayInGame();
    } else if (onMenu && Input::KeyDown(Key::Escape) && !editing) {  // Escape in the field only leaves it
        if (App::CanQuit()) AskToQuit();
    } else if (!onMenu && Input::KeyDown(Key::Escape) && !editing && homePage) {
        CloseTab();
    } else if (onPage && Input::KeyDown(Key::Enter) && homePage) {
        if (!PlayerName::Clean(nameField->GetText()).empty())
            homePage->StartGame();
        else
            UiSystem::Current().Focus(nameField.Get());
    }
    UiSystem& ui = UiSystem::Current();
    GameObject* prompt = Active(quitPrompt.Get()) ? quitPrompt.Get() : nullptr;
    ui.SetNavigation(true, prompt);
    editing = ui.Focused() != nullptr;
}
