#include "scenes/StartPageScene.h"

#include "frontend/HomePageUI.h"
#include "game/CameraController.h"
#include "game/ObjectPooler.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/AudioRig.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryTemplates.h"

using namespace SceneKit;

void BuildStartPage() {
    BuildAudioController();
    GameObject* camObject = Engine::Current().CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->orthographicSize = PlaySceneValues::cameraHalfHeight;
    auto* camera = camObject->AddComponent<CameraController>();
    SpriteObject(nullptr, "Sky", "sky", {30, 17}, "Background", -100);
    SpriteObject(nullptr, "Hills", "hills", {32, 4}, "Background", -80,
                 {0, -PlaySceneValues::cameraHalfHeight + 1.6f, 0});

    auto* pooler = Engine::Current().CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->camController = camera;
    pooler->pools.push_back({"Clouds", SceneryTemplates::Clouds(), PlaySceneValues::cloudPool});

    GameObject* canvas = Engine::Current().CreateObject("Canvas");
    MakeCanvas(canvas);
    auto* home = Engine::Current().CreateObject("HomePageUI", canvas)->AddComponent<HomePageUI>();

    AddText(UiObject(canvas, "Title", {0.5f, 0}, {0, 60}, {900, 120}), "SKYBOLT", 96, {1, 1, 1, 1},
            TextAnchor::MiddleCenter, true);
    GameObject* nameObject = UiObject(canvas, "NameField", {0.5f, 0.5f}, {0, -70}, {420, 64});
    auto* name = nameObject->AddComponent<InputField>();
    name->characterLimit = 16;
    name->fontSize = 26;
    name->placeholder = "Your name";
    home->nameField = name;
    home->nameRequired = AddText(UiObject(canvas, "NameRequired", {0.5f, 0.5f}, {0, -20}, {420, 30}), "", 22,
                                 {1, 0.9f, 0.3f, 1}, TextAnchor::MiddleCenter);

    auto* difficulty = UiObject(canvas, "DifficultyDropdown", {0.5f, 0.5f}, {0, 40}, {420, 60})->AddComponent<Dropdown>();
    difficulty->options = {"Easy", "Normal", "Hard", "Brutal"};
    difficulty->fontSize = 26;
    home->difficultyDropdown = difficulty;

    GameObject* play = UiObject(canvas, "PlayButton", {0.5f, 0.5f}, {0, 150}, {320, 84});
    AddButton(play, "ui_button", "PLAY", 36, {0.3f, 0.75f, 0.4f, 1})->onClick.AddListener([home = Ref(home)] {
        if (home) home->StartGame();
    });

    BuildComfortOptions(canvas, home);
    BuildHomePageControls(canvas, home, name);
}
