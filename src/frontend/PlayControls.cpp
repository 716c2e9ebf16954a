/*
 * Turns keys, controller buttons and loss of focus into presses of the HUD's own buttons, so
 * pausing has one path whatever the input device. Each frame Update settles the pause menu first,
 * then firing, then which panel the controller may move over. Without gameUi none of it happens.
 */
#include "frontend/PlayControls.h"

#include "frontend/DesktopSettings.h"
#include "frontend/GameUI.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/services/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "progression/Pilot.h"
#include "progression/RunState.h"

namespace {
bool Active(const GameObject* o) { return o && o->ActiveInHierarchy(); }
void Press(const Ref<Button>& b) {
    if (b && b->IsInteractable()) b->Click();
}
}  // namespace

void PlayControls::Awake() {
    Component::Awake();
    DesktopSettings::ApplyComfort();
    // In an automated run this ends up false whatever the player stored.
    pauseOnFocusLoss = DesktopSettings::PauseOnFocusLoss() && !App::Automated();
}

bool PlayControls::Running() const {
    const RunState* game = RunState::inScene;
    return game && !game->gamePaused && !game->sceneComplete;
}

void PlayControls::Fire() {
    if (Pilot* pilot = RunState::inScene ? RunState::inScene->GetPilot() : nullptr) pilot->FireGun();
}

void PlayControls::Update() {
    Component::Update();
    if (!gameUi) return;
    GameObject* menu = gameUi->CheckOptionsMenu();
    GameObject* cheatDeath = gameUi->CheckCheatDeathPanel();

    // The input system is looked up once a frame, not once a key; without one nobody presses anything.
    static const InputSystem nobody;
    const InputSystem* found = InputSystem::TryCurrent();
    const InputSystem& in = found ? *found : nobody;
    const bool pauseKey = in.KeyDown(Key::Escape) || in.KeyDown(Key::P) || in.PadDown(PadButton::Start);
    // The open menu is tested first, so one press of Escape either resumes or pauses and cannot
    // fall through to the other.
    if (Active(menu) && (pauseKey || in.PadDown(PadButton::B))) {
        Press(resumeButton);
    } else if (pauseKey) {
        Press(pauseButton);
    } else if (pauseOnFocusLoss && (in.FocusLost() || in.ControllerRemoved()) && Running() &&
               !Active(cheatDeath)) {
        gameUi->Options();
    }

    if (Running() && (in.KeyDown(Key::F) || in.KeyDown(Key::Enter) || in.PadDown(PadButton::X) ||
                      in.PadDown(PadButton::RightTrigger)))
        Fire();

    // Activity is asked again after the presses above. The pause menu wins if both panels are up,
    // and with neither up navigation is switched off.
    GameObject* panel = Active(menu) ? menu : Active(cheatDeath) ? cheatDeath : nullptr;
    UiSystem::Current().SetNavigation(panel != nullptr, panel);
}
