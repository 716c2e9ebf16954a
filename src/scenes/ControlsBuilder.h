#pragma once

class GameObject;
class GameUI;
class HomePageUI;
class InputField;

// The keyboard and controller of each scene, and the home page's quit question.
void BuildPlayControls(GameUI* ui);
void BuildHomePageControls(GameObject* canvas, HomePageUI* home, InputField* nameField, GameObject* mainMenu);
