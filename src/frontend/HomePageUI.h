#pragma once
#include "frontend/BaseUI.h"

class InputField;
class Dropdown;
class Text;

// The home page. (This first version starts a run: name and difficulty are stored and
// the play scene loads; clouds drift by and the theme plays.)
class HomePageUI : public BaseUI {
public:
    Ref<InputField> nameField;        // scene
    Ref<Dropdown> difficultyDropdown;  // scene
    Ref<Text> nameRequired;           // scene: shown when play is pressed without a name
    float cloudPeriod = 9;            // scene

    void StartGame();

protected:
    void Start() override;
};
