/*
 * Assembles the whole start page: audio, the carried-over player data, camera and scenery, a cloud
 * pool, then the user interface. HomePageUI is the hub: it is created early but inactive, the tab
 * builders and the code here fill in its fields, and it is activated as the very last step.
 * Credits and quests have components of their own on a second canvas. Tabs start hidden except for
 * the main menu, and boxes that belong to a tab without being its children are hidden separately.
 */
#include "scenes/StartPageScene.h"

#include "frontend/Credits.h"
#include "frontend/HomePageUI.h"
#include "frontend/Options.h"
#include "game/CameraController.h"
#include "game/ObjectPooler.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PersistantData.h"
#include "progression/Quests.h"
#include "scenes/AudioRig.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryTemplates.h"
#include "scenes/StartPageKit.h"
#include "scenes/StartPageTabs.h"
#include "scenes/StartPageValues.h"

using namespace SceneKit;
using namespace StartPageKit;
using namespace StartPageTabs;
using namespace StartPageValues;

void BuildStartPage() {
    BuildAudioController();
    Engine& engine = Engine::Current();
    // The stat points carry over into the play scene from here.
    engine.CreateObject("PersistantData")->AddComponent<PersistantData>();

    GameObject* camObject = engine.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->orthographicSize = PlaySceneValues::cameraHalfHeight;
    auto* camera = camObject->AddComponent<CameraController>();
    SpriteObject(nullptr, "Sky", "sky", {30, 17}, "Background", -100);
    // The centre lies 1.6 above the lower edge of the view. At 4 units tall the strip reaches 0.4
    // below that edge, so no sky shows underneath; its order of -80 puts it in front of the sky at
    // -100.
    SpriteObject(nullptr, "Hills", "hills", {32, 4}, "Background", -80,
                 {0, -PlaySceneValues::cameraHalfHeight + 1.6f, 0});

    // Needs the camera controller made above, which is why the camera comes first.
    auto* pooler = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->camController = camera;
    pooler->pools.push_back({"Clouds", SceneryTemplates::Clouds(), PlaySceneValues::cloudPool});

    GameObject* canvas = engine.CreateObject("Canvas");
    MakeCanvas(canvas);
    // Made inactive so its creation step waits until every widget below is wired in.
    GameObject* homeObject = engine.CreateObject("HomePageUI", canvas);
    homeObject->SetActive(false);
    auto* home = homeObject->AddComponent<HomePageUI>();
    home->cloudPeriod = cloudPeriod;

    GameObject* title = UiObject(canvas, "GameTitle", {0.5f, 0}, {0, 30}, {900, 110});
    AddText(title, "SKYBOLT", 96, {0.12f, 0.22f, 0.5f, 1}, TextAnchor::MiddleCenter, true);
    home->gameTitle = title;
    // Under the title and shown with it, so it never shows through the tabs below.
    home->highScore = Label(title, "HighScoreText", {0.5f, 1}, {0, 24}, {900, 32}, "", 26,
                            TextAnchor::MiddleCenter, true, {0.8f, 0.38f, 0.05f, 1});

    // The credits and quest boxes open over the menu, so they draw on a canvas above it.
    GameObject* overlay = engine.CreateObject("OverlayCanvas");
    MakeCanvas(overlay, 1);
    GameObject* creditsBox =
        Box(overlay, "CreditsBox", {0.5f, 0.5f}, {0, 40}, {860, 400}, {0.08f, 0.1f, 0.2f, 1});
    auto* credits = creditsBox->AddComponent<Credits>();
    Label(creditsBox, "CreditsTitle", {0.5f, 0}, {0, 14}, {800, 50}, "Credits", 36, TextAnchor::MiddleCenter,
          true, kGold);
    // Right-aligned text ending at -10 from the middle faces left-aligned text starting at 20, so
    // the two columns read as pairs. Both have the same top, height and font size, which keeps
    // their lines level.
    credits->creditsText = Label(creditsBox, "CreditsText", {0.5f, 0}, {-200, 76}, {380, 260}, "", 22,
                                 TextAnchor::UpperRight, true);
    credits->peopleText =
        Label(creditsBox, "PeopleText", {0.5f, 0}, {220, 76}, {400, 260}, "", 22, TextAnchor::UpperLeft);
    credits->creditsGameObject = creditsBox;
    MenuButton(
        creditsBox, "CreditsCloseButton", "Close", {0.5f, 1}, {0, -16}, {200, 52}, kGrey,
        [credits = Ref(credits)] {
            if (credits) credits->ShowCredits();
        },
        22);
    // Hidden after wiring; the menu's Credits button reaches the component through its own
    // reference.
    creditsBox->SetActive(false);

    GameObject* questBox = Box(overlay, "QuestBox", {1, 0}, {-24, 180}, {420, 250}, {0.14f, 0.1f, 0.24f, 1});
    auto* quests = questBox->AddComponent<Quests>();
    quests->questBox = questBox;
    auto* questAnim = questBox->AddComponent<Animator>();
    // The box is 420 wide with a margin of 24, so 444 is enough to clear the right edge and a
    // slide of 480 takes it fully off screen. That is why this box, unlike the credits, is not
    // deactivated here.
    questAnim->controller = SceneAnimations::SlideWithBool("Quest", {480, 0, 0});
    quests->questBoxAnim = questAnim;
    Label(questBox, "QuestHeading", {0.5f, 0}, {0, 10}, {380, 30}, "Quest", 22, TextAnchor::MiddleCenter,
          false, kGold);
    quests->questNameText = Label(questBox, "QuestNameText", {0.5f, 0}, {0, 42}, {380, 40}, "", 28,
                                  TextAnchor::MiddleCenter, true);
    quests->questDescriptionText = Label(questBox, "QuestDescriptionText", {0.5f, 0}, {0, 86}, {380, 90}, "",
                                         20, TextAnchor::UpperCenter);
    MenuButton(
        questBox, "DeclineQuestButton", "Decline", {0.5f, 1}, {0, -16}, {200, 52}, kGrey,
        [quests = Ref(quests)] {
            if (quests) quests->DeclineQuest();
        },
        22);
    // Each entry gives a name, a description and the name of a picture; the first two match the
    // two text labels above.
    quests->quest = {
        {"Mine Sweeper", "Shoot 40 floating mines in a single run.", "potion_power"},
        {"Bird Watcher", "Reach stage 6 without touching a bird.", "potion_health"},
        {"Storm Chaser", "Fly through three storms without being struck.", "lightning"},
        {"Hot Streak", "Land ten laser bolts in a row.", "laser_bolt"},
        {"Clean Getaway", "Shake off the snot man within three seconds.", "snot_man"},
    };

    // Built first because BuildOptions below takes the menu and the title as arguments.
    GameObject* mainMenu = BuildMainMenu(canvas, home, credits, quests);
    GameObject* setup = BuildPlaySetup(canvas, home);
    home->playerInfoPanel = BuildStatistics(canvas, home);
    home->statStickPanel = BuildStatScreen(canvas, home);
    GameObject* options = BuildOptions(canvas, mainMenu, title);
    // Filled by BuildAchievements through its address; it must be set before it is stored in home
    // and hidden below.
    GameObject* header = nullptr;
    GameObject* achievements = BuildAchievements(canvas, home, &header);
    home->achievementInfoPanel = header;
    GameObject* potion = BuildFreePotion(canvas, home);
    GameObject* howTo = BuildHowTo(canvas, home);
    // The position in this list is the tab number: 0 main menu, 1 play, 2 options, 3 achievements,
    // 4 free potion, 5 how to play. Code that opens a tab by number depends on this order.
    home->panels = {mainMenu, setup, options, achievements, potion, howTo};
    // Only the main menu is up at first; a tab's components start when it first opens.
    for (GameObject* tab : {setup, options, achievements, potion, howTo}) tab->SetActive(false);
    // These three hang directly on the canvas, so hiding the play and achievements tabs above does
    // not cover them.
    for (GameObject* box : {home->playerInfoPanel.Get(), home->statStickPanel.Get(), header})
        box->SetActive(false);

    GameObject* info = UiObject(canvas, "InformationButton", {1, 0}, {-24, 24}, {64, 64});
    AddButton(info, "ui_button", "?", 36, kBlue)->onClick.AddListener([home = Ref(home)] {
        if (home) home->HowToButton();
    });
    home->informationButton = info;
    // BuildOptions returns only the panel, and this button did not exist when it ran, so the
    // component is looked up again to receive it.
    if (auto* o = options->GetComponent<Options>()) o->informationButton = info;

    // Wide enough to keep its one sentence on one line.
    GameObject* offline =
        Box(canvas, "NoInternetPanel", {0.5f, 0}, {0, 172}, {960, 64}, {0.55f, 0.12f, 0.12f, 1});
    Label(offline, "NoInternetText", {0.5f, 0.5f}, {0, 0}, {920, 56},
          "No network connection: play, options and achievements need one.", 22, TextAnchor::MiddleCenter,
          true);
    home->noInternetPanel = offline;

    // One panel serves different questions: the text starts empty and is handed to home, while the
    // answers go to ConfirmYes and ConfirmNo whatever was asked.
    GameObject* confirm =
        Box(canvas, "ConfirmPanel", {0.5f, 0.5f}, {0, 0}, {640, 280}, {0.3f, 0.08f, 0.1f, 1});
    home->confirmText =
        Label(confirm, "ConfirmText", {0.5f, 0}, {0, 30}, {580, 110}, "", 28, TextAnchor::MiddleCenter, true);
    MenuButton(confirm, "ConfirmYesButton", "Erase", {0, 1}, {40, -30}, {220, 70}, kRed, [home = Ref(home)] {
        if (home) home->ConfirmYes();
    });
    MenuButton(confirm, "ConfirmNoButton", "Keep", {1, 1}, {-40, -30}, {220, 70}, kGreen, [home = Ref(home)] {
        if (home) home->ConfirmNo();
    });
    home->confirmPanel = confirm;

    // Covers the full canvas at 0.9 opacity, so the page stays faintly visible behind the loading
    // text.
    GameObject* loading = UiStretch(canvas, "LoadingScene");
    AddImage(loading, "", {0.04f, 0.06f, 0.14f, 0.9f});
    AddText(UiStretch(loading, "LoadingText"), "Loading...", 56, kWhite, TextAnchor::MiddleCenter, true);
    home->loadingScene = loading;

    // Has to follow BuildPlaySetup, which creates the name field passed here.
    BuildHomePageControls(canvas, home, home->nameInput.Get(), mainMenu);

    // Must stay last: activation lets the creation step of home run, and by then its panels,
    // labels and buttons have to be assigned.
    homeObject->SetActive(true);
}
