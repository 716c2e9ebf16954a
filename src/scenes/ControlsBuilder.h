#pragma once

class BaseUI;
class GameObject;
class GameUI;
class HomePageUI;
class InputField;

// The keyboard and controller of each scene, and the home page's quit question.
void BuildPlayControls(GameUI* ui);
void BuildHomePageControls(GameObject* canvas, HomePageUI* home, InputField* nameField, GameObject* mainMenu);
// A button and its panel for the comfort choices (pause when away, reduce shake and flashes).
void BuildComfortOptions(GameObject* canvas, GameObject* buttonParent, BaseUI* ui);
