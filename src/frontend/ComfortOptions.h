#pragma once
#include "platform/core/Engine.h"

class BaseUI;
class Text;

// The panel of the desktop's comfort choices: pause when the window is left, reduce
// screen shake, reduce flashes. Each button flips its choice in the settings store at
// once and its caption says the choice now in force.
class ComfortOptions : public Component {
public:
    Ref<GameObject> panel;                               // scene: hidden until opened
    Ref<BaseUI> ui;                                      // scene: for the click sound
    Ref<Text> pauseCaption, shakeCaption, flashCaption;  // scene

    void Open();
    void Close();
    void TogglePauseOnFocusLoss();
    void ToggleReduceShake();
    void ToggleReduceFlashes();

protected:
    void Awake() override;

private:
    void Show();
    void Click();
};
