#pragma once
#include "platform/core/Scene.h"

class GameUI;
class Button;

// The keyboard and controller in a run, beside the touch controls. Space, Up and a
// controller's A fly (they tap, as a finger does). F, Enter, X or the right trigger
// fire as the fire button does; Escape, P or Start pause by pressing the pause button,
// so a key pause is the button's pause in every way, and close the pause menu as its
// resume button does (B too). The controller's highlight moves only over the panel of
// a paused run. Looking away (focus lost, minimised) or unplugging a controller
// pauses the run, without an advertisement, unless the player turned that off.
class PlayControls : public Component {
public:
    Ref<GameUI> gameUi;            // scene
    Ref<Button> pauseButton;       // scene: the HUD's pause button
    Ref<Button> resumeButton;      // scene: the pause menu's resume button
    bool pauseOnFocusLoss = true;  // the stored choice, read on creation

    // Keys are read before the game's own steps, as the UI reads the pointer, so a key
    // pause stops the world in the same frame as the pause button.
    int ExecutionOrder() const override { return -100; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Running() const;
    void Fire();
};
