#pragma once
#include "platform/core/Scene.h"

class HomePageUI;
class InputField;

// The keyboard and controller on the home page. Where the name is typed, Enter starts
// a run once a name is there (without one it puts the cursor in the name field); on the
// main menu Escape asks whether to quit, and a second Escape (or B) answers no; on the
// other pages Escape is their Back button. The
// controller's highlight moves over the page, or over the question while it is asked.
class HomePageControls : public Component {
public:
    Ref<HomePageUI> homePage;    // scene
    Ref<InputField> nameField;   // scene
    Ref<GameObject> mainMenu;    // scene: the menu Escape asks to quit from
    Ref<GameObject> quitPrompt;  // scene: the question, hidden until asked

    void AskToQuit();
    void StayInGame();
    void Quit();

protected:
    void Awake() override;
    void CloseTab();
    void Update() override;

private:
    bool editing = false;  // the name field had the keyboard as this frame began
};
