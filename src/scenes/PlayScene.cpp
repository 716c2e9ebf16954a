/*
 * Creates the play scene's objects in code and wires them together through plain pointers. The
 * order follows those pointers: camera, backdrop and controllers come first, then the HUD, which
 * the ads, the stage flow and the game controller need, then the pools and the stage flow. Only
 * then is the PlayRig filled and handed to the builders of the player, hazards and bosses. Moving
 * a step up means checking that everything it is given already exists.
 */
#include "scenes/PlayScene.h"

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "frontend/Ads.h"
#include "frontend/CheatSheet.h"
#include "frontend/Credits.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/Campaign.h"
#include "game/Endless.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/ObjectPooler.h"
#include "game/Sky.h"
#include "hazards/StormController.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/SaveGameController.h"
#include "progression/ScoreController.h"
#include "scenes/AirshipTemplate.h"
#include "scenes/AudioRig.h"
#include "scenes/BigBirdTemplate.h"
#include "scenes/BossRig.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/CorkScrewTemplate.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HudBuilder.h"
#include "scenes/MindBenderTemplate.h"
#include "scenes/MoonPath.h"
#include "scenes/PlayRig.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/PropellerManTemplate.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryTemplates.h"
#include "scenes/TRexTemplate.h"

using namespace PlaySceneValues;

namespace {
GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(name, parent);
}

CameraController* BuildCamera() {
    GameObject* o = Make("Main Camera");
    o->SetTag("MainCamera");
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = cameraHalfHeight;
    cam->backgroundColor = {0.45f, 0.72f, 0.93f, 1};
    o->AddComponent<Animator>()->controller = SceneAnimations::CameraShakes();
    return o->AddComponent<CameraController>();
}

// Layers run from sky at -100 through moon at -90 to hills at -80, so the hills cover a low moon.
// The moon is returned because the stage flow keeps a pointer to it.
GameObject* BuildBackdrop() {
    GameObject* sky = SceneKit::SpriteObject(nullptr, "Sky", "sky", {30, 17}, "Background", -100);
    auto* skyLogic = sky->AddComponent<Sky>();
    skyLogic->dayLight = {1, 1, 1, 1};               // the sprite's own colours
    skyLogic->redSkyAtNight = {1, 0.42f, 0.38f, 1};  // a deep red dusk over the final boss
    // The moon sits behind the hills when it is low.
    GameObject* moon = SceneKit::SpriteObject(nullptr, "Moon", "moon", {1.8f, 1.8f}, "Background", -90);
    auto* path = moon->AddComponent<MoonPath>();
    path->fullHeight = PlayMode::fullMoonHeight;  // where the stage flow calls it full
    path->riseSeconds = moonRise;
    path->fullSeconds = moonFull;
    path->setSeconds = moonSet;
    path->hiddenSeconds = moonHidden;
    path->phaseTime = moonStartPhase;
    // A starting place only: the first Update moves the moon to the height that phaseTime calls
    // for, even part-way through the cycle.
    moon->transform.SetLocalPosition({path->x, path->lowHeight, 0});
    // The hills are 4 units tall and centred 1.6 above the screen's lower edge, so 0.4 hangs below
    // the edge and no gap shows under them.
    SceneKit::SpriteObject(nullptr, "Hills", "hills", {32, 4}, "Background", -80,
                           {0, -cameraHalfHeight + 1.6f, 0});
    return moon;
}
}  // namespace

void BuildPlayScene() {
    BuildAudioController();
    CameraController* camera = BuildCamera();
    GameObject* moon = BuildBackdrop();

    GameObject* controllers = Make("GameController");
    auto* game = controllers->AddComponent<GameController>();
    game->camController = camera;
    controllers->AddComponent<GameSettings>();
    auto* score = Make("ScoreController")->AddComponent<ScoreController>();
    Make("CheatSheet")->AddComponent<CheatSheet>()->immuneName = "Skybolt";
    Make("SaveGameController")->AddComponent<SaveGameController>();

    GameObject* canvas = Make("Canvas");
    SceneKit::MakeCanvas(canvas);
    // Needs the score controller made above, and has to come before the controls, ads and stage
    // flow, which all take its result.
    GameUI* ui = BuildHud(canvas, score);
    BuildDebugDisplay(canvas);
    BuildPlayControls(ui);
    game->ui = ui;

    auto* ads = Make("Ads")->AddComponent<Ads>();
    ads->gameUi = ui;
    ads->untilAd = untilAd;
    ui->ads = ads;
    // The credits panel itself must exist, but it may lack a Credits component, in which case
    // nothing is wired. The UI, the credits and the game controller share this one Ads object.
    if (auto* credits = ui->creditsPanel->GetComponent<Credits>()) credits->ads = ads;
    game->ads = ads;

    auto* pooler = Make("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->camController = camera;
    // Each pool is a name, what to spawn and a size. Spawning code has to ask by the same name.
    pooler->pools.push_back({"Clouds", SceneryTemplates::Clouds(), cloudPool});
    pooler->pools.push_back({"Flowers", SceneryTemplates::Flowers(), flowerPool});

    GameObject* flowObject = Make("PlayMode");
    // One stage flow, the one the chosen mode runs: two would advance two stage clocks.
    PlayMode* flow = GameController::CampaignChosen()
                         ? static_cast<PlayMode*>(flowObject->AddComponent<Campaign>())
                         : flowObject->AddComponent<Endless>();
    // Set through the base class, so both modes run with the same values.
    flow->gameUi = ui;
    flow->timeDelay = timeDelay;
    flow->deathTimer = deathTimer;
    flow->fireworkCount = fireworkCount;
    flow->fireworkDelay = firstFireworkDelay;
    flow->fireworkPrefab = SceneryTemplates::Fireworks();
    flow->moon = moon;
    score->playMode = flow;

    // Filled by position, so the order must match the fields of PlayRig. Every pointer in it is
    // set by now, and the builders below rely on that.
    const PlayRig rig{canvas, ui, game, camera, pooler};
    BuildPlayer(rig);
    // The hazards are built after the flow, so their storm controller is handed back to it here.
    flow->storms = AddHazards(rig);
    const BossRig bosses = BuildBossRig(rig);
    // The campaign in order; the last is the final boss (dropped on Easy, so TRex ends an Easy run).
    bosses.controller->bossList = {BuildBigBird(bosses), BuildCorkScrew(bosses), BuildPropellerMan(bosses),
                                   BuildAirship(bosses), BuildTRex(bosses),      BuildMindBender(bosses)};
}
