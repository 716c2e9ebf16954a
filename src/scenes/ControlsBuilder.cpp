/*
 * Creates the objects that carry the controls components of the play scene and the home page and
 * hands each one the widgets it works on. The play version reads the pause and resume buttons out
 * of the GameUI, so the HUD has to be built before it runs. The home version also builds the quit
 * prompt, whose two buttons call back into the controls object.
 */
#include "scenes/ControlsBuilder.h"

#include "frontend/GameUI.h"
#include "frontend/HomePageControls.h"
#include "frontend/HomePageUI.h"
#include "frontend/PlayControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

using namespace SceneKit;

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPanel{0.12f, 0.16f, 0.3f, 0.94f};

// Null in, null out: a widget that was not built leaves its field null.
Button* ButtonOn(GameObject* o) { return o ? o->GetComponent<Button>() : nullptr; }
}  // namespace

void BuildPlayControls(GameUI* ui) {
    auto* controls = Engine::Current().CreateObject("PlayControls")->AddComponent<PlayControls>();
    controls->gameUi = ui;
    controls->pauseButton = ButtonOn(ui->optionsButton.Get());
    // Looks at direct children only, so nesting "ResumeButton" deeper in the menu would leave
    // resumeButton unset, without an error.
    if (GameObject* menu = ui->optionsMenu.Get())
        for (GameObject* child : menu->Children())
            if (child->Name() == "ResumeButton") controls->resumeButton = ButtonOn(child);
}

void BuildHomePageControls(GameObject* canvas, HomePageUI* home, InputField* nameField,
                           GameObject* mainMenu) {
    auto* controls =
        Engine::Current().CreateObject("HomePageControls", canvas)->AddComponent<HomePageControls>();
    controls->homePage = home;
    controls->nameField = nameField;
    controls->mainMenu = mainMenu;

    // Over everything else on the page, and taking every press while it shows.
    GameObject* prompt = UiStretch(canvas, "QuitPrompt");
    AddImage(prompt, "", {0, 0, 0, 0.45f});
    GameObject* box = UiObject(prompt, "QuitPromptBox", {0.5f, 0.5f}, {0, 0}, {560, 300});
    AddImage(box, "ui_panel", kPanel);
    AddText(UiObject(box, "QuitPromptTitle", {0.5f, 0}, {0, 40}, {520, 60}), "Quit Skybolt?", 44, kWhite,
            TextAnchor::MiddleCenter, true);
    // Offsets of -130 and 130 with a width of 220 leave 40 between the two buttons.
    AddButton(UiObject(box, "StayButton", {0.5f, 1}, {-130, -40}, {220, 76}), "ui_button", "Stay", 28,
              {0.3f, 0.75f, 0.4f, 1})
        ->onClick.AddListener([controls] { controls->StayInGame(); });
    AddButton(UiObject(box, "QuitYesButton", {0.5f, 1}, {130, -40}, {220, 76}), "ui_button", "Quit", 28,
              {0.9f, 0.35f, 0.3f, 1})
        ->onClick.AddListener([controls] { controls->Quit(); });
    controls->quitPrompt = prompt;
}
