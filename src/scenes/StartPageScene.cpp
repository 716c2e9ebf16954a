#include "scenes/StartPageScene.h"

#include <functional>
#include <string>

#include "frontend/Credits.h"
#include "frontend/HomePageUI.h"
#include "frontend/Options.h"
#include "game/CameraController.h"
#include "game/ObjectPooler.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PersistantData.h"
#include "player/PlayerStatStick.h"
#include "progression/Achievement.h"
#include "progression/Achievements.h"
#include "progression/Quests.h"
#include "progression/StoredKeys.h"
#include "scenes/AudioRig.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryTemplates.h"
#include "scenes/StartPageValues.h"

using namespace SceneKit;
using namespace StartPageValues;

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1, 0.84f, 0.3f, 1};
// Panels are opaque: the menu, trees and text behind them must not read through.
constexpr Color kPanel{0.1f, 0.13f, 0.26f, 1};
constexpr Color kGreen{0.3f, 0.75f, 0.4f, 1};
constexpr Color kBlue{0.35f, 0.5f, 0.92f, 1};
constexpr Color kOrange{0.95f, 0.62f, 0.2f, 1};
constexpr Color kRed{0.85f, 0.3f, 0.3f, 1};
constexpr Color kGrey{0.42f, 0.45f, 0.52f, 1};

// The seventeen achievements, in the order the list shows them: the campaign first,
// then skill, then what a run may turn up, then the boss hunts on Brutal. The four
// trait rewards go where they help next: the red helmet's extra health after Easy for
// the step up to Normal, second wind after Normal and cheat death after Hard as ever
// stronger safety nets for the next difficulty, and "3Critical", which changes nothing
// in play, is the sharp shooter's badge of honour.
struct AchievementEntry {
    const char* objective;
    const char* reward;
    bool hasReward;
    const char* title;
    const char* description;
    const char* icon;
};
constexpr AchievementEntry kAchievements[] = {
    {StoredKeys::EasyModeComplete, StoredKeys::RedHelmet, true, "First Flight",
     "Finish the campaign on Easy. Reward: the red helmet, +25% health", "helmet_red"},
    {StoredKeys::NormalModeComplete, StoredKeys::SecondWind, true, "Catching Your Breath",
     "Finish the campaign on Normal. Reward: second wind, a heal when low", "wind_gust"},
    {StoredKeys::HardModeComplete, StoredKeys::CheatDeath, true, "Back From the Brink",
     "Finish the campaign on Hard. Reward: cheat death revives you once", "portal"},
    {StoredKeys::BrutalModeComplete, StoredKeys::BrutalPassive, false, "Brutal Ace",
     "Finish the campaign on Brutal", "boss_trex"},
    {StoredKeys::SharpShooter, StoredKeys::Critical3, true, "Sharp Shooter",
     "Win on Normal or harder with 90% of shots on target. Reward: a badge", "crosshair"},
    {StoredKeys::Flawless, StoredKeys::FlawlessPassive, false, "Untouchable",
     "Win on Normal or harder without being hit", "ui_heart"},
    {StoredKeys::BrutalFlawless, StoredKeys::BrutalFlawlessPassive, false, "Ghost of Brutal",
     "Win on Brutal without being hit", "ghost_costume"},
    {StoredKeys::IronMan, StoredKeys::IronManPassive, false, "Iron Pilot",
     "Win Easy, Normal and Hard without a single hit in between", "mine_armour"},
    {StoredKeys::ContractPoison, StoredKeys::PoisonResistant, true, "Toxic Tolerance",
     "Win on Normal or harder after 30 poisonings. Reward: poison resistance", "mine_poison"},
    {StoredKeys::PowerConsumed, StoredKeys::WeaponUpgrade, true, "Power Hungry",
     "Drink enough power potions over your runs. Reward: the weapon upgrade", "potion_power"},
    {StoredKeys::RareLootParachute, StoredKeys::AirDrop, true, "Special Delivery",
     "Catch the rare parachute a boss drops. Reward: call in air drops", "loot_parachute"},
    {StoredKeys::RareLootFlock, StoredKeys::Flock, true, "Birds of a Feather",
     "Catch the rare flock a boss drops. Reward: the flock's favour", "loot_flock"},
    {StoredKeys::BrutalFirstBossKill, StoredKeys::BrutalFirstBossKillPassive, false, "Bird Strike",
     "Bring down Miss Hazel on Brutal", "boss_bigbird"},
    {StoredKeys::BrutalSecondBossKill, StoredKeys::BrutalSecondBossKillPassive, false, "Unscrewed",
     "Bring down Rolf on Brutal", "boss_corkscrew"},
    {StoredKeys::BrutalThirdBossKill, StoredKeys::BrutalThirdBossKillPassive, false, "Prop Stopper",
     "Bring down Cpt. Quill on Brutal", "boss_propellerman"},
    {StoredKeys::BrutalFourthBossKill, StoredKeys::BrutalFourthBossKillPassive, false, "Sky Wrecker",
     "Bring down The Blimp on Brutal", "boss_airship"},
    {StoredKeys::OnePercent, StoredKeys::OnePercentPassive, false, "The One Percent",
     "A feat so rare that no pilot has managed it yet", "firework_1"},
};
static_assert(sizeof kAchievements / sizeof kAchievements[0] == 17);

const char* const kHowToPlay =
    "Tap anywhere to fire your rocket pack and climb; let go and gravity pulls you down.\n"
    "Stay on the screen: flying off the top or the bottom hurts.\n"
    "The red button fires the laser. Its charge runs down as you shoot and fills up again.\n"
    "Shoot the mines, bombs and birds coming from the right, and shake off the snot man.\n"
    "Every even stage brings a boss. Watch its health bar, dodge its attacks, take it down.\n"
    "Bosses drop potions: tap a potion slot to drink one. Storms strike at random heights.\n"
    "Spend your 29 stat points before each run: Health and Damage cost more than the rest.\n"
    "Achievements unlock helmets, revives, air drops and more for the runs that follow.\n"
    "On Brutal a death timer runs: beat the campaign before it reaches zero.";

Button* MenuButton(GameObject* parent, const char* name, const char* caption, Vector2 anchor,
                   Vector2 position, Vector2 size, Color tint, std::function<void()> action,
                   int fontSize = 30) {
    Button* b =
        AddButton(UiObject(parent, name, anchor, position, size), "ui_button", caption, fontSize, tint);
    b->onClick.AddListener(std::move(action));
    return b;
}

GameObject* Box(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                Color color = kPanel) {
    GameObject* o = UiObject(parent, name, anchor, position, size);
    AddImage(o, "ui_panel", color);
    return o;
}

Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
            const char* text, int fontSize, TextAnchor align = TextAnchor::MiddleLeft, bool bold = false,
            Color color = kWhite) {
    return AddText(UiObject(parent, name, anchor, position, size), text, fontSize, color, align, bold);
}

Dropdown* Choice(GameObject* parent, const char* name, Vector2 position, std::vector<std::string> options) {
    auto* d = UiObject(parent, name, {0, 0}, position, {350, 56})->AddComponent<Dropdown>();
    d->options = std::move(options);
    d->fontSize = 26;
    return d;
}

// Tab 0: the main menu.
GameObject* BuildMainMenu(GameObject* canvas, HomePageUI* home, Credits* credits, Quests* quests) {
    GameObject* menu = UiStretch(canvas, "MainMenuPanel");
    home->playButton = MenuButton(
        menu, "PlayButton", "PLAY", {0.5f, 0}, {0, 250}, {360, 84}, kGreen,
        [home = Ref(home)] {
            if (home) home->PlayButton();
        },
        38);
    home->optionsButton = MenuButton(menu, "OptionsButton", "OPTIONS", {0.5f, 0}, {0, 348}, {360, 70}, kBlue,
                                     [home = Ref(home)] {
                                         if (home) home->OptionsButton();
                                     });
    home->achievementButton = MenuButton(menu, "AchievementsButton", "ACHIEVEMENTS", {0.5f, 0}, {0, 430},
                                         {360, 70}, kBlue, [home = Ref(home)] {
                                             if (home) home->AchievementsButton();
                                         });
    MenuButton(
        menu, "QuitButton", "QUIT", {0.5f, 0}, {0, 530}, {240, 60}, kRed,
        [home = Ref(home)] {
            if (home) home->ExitApp();
        },
        26);
    MenuButton(
        menu, "CreditsButton", "Credits", {0, 1}, {24, -24}, {170, 54}, kGrey,
        [credits = Ref(credits)] {
            if (credits) credits->ShowCredits();
        },
        24);
    MenuButton(
        menu, "QuestButton", "Quests", {0, 1}, {210, -24}, {170, 54}, kGrey,
        [quests = Ref(quests)] {
            if (quests) quests->GetQuest();
        },
        24);
    return menu;
}

// The stat screen of the play tab: five stats with their value and a buy button.
GameObject* BuildStatScreen(GameObject* canvas, HomePageUI* home) {
    // The editor lives beside the panel, so it starts with the page whatever tab is open.
    auto* stick = Engine::Current().CreateObject("StatStick", canvas)->AddComponent<PlayerStatStick>();
    stick->zero = statZero;
    stick->green = statGreen;
    stick->amber = statAmber;
    stick->red = statRed;
    home->statStick = stick;
    GameObject* box = Box(canvas, "StatStickPanel", {0, 0}, {450, 170}, {430, 470});
    Label(box, "StatStickTitle", {0.5f, 0}, {0, 14}, {400, 40}, "Stat Points", 30, TextAnchor::MiddleCenter,
          true, kGold);
    Label(box, "PointsLabel", {0, 0}, {24, 62}, {220, 36}, "Points left", 24);
    stick->pointsText = Label(box, "PointsText", {1, 0}, {-24, 62}, {120, 36}, "29", 28,
                              TextAnchor::MiddleRight, true, kGold);
    const struct {
        const char* stat;
        const char* label;
        const char* valueName;
        const char* buttonName;
        Ref<Text>* text;
    } rows[] = {
        {"Health", "Health", "HealthText", "HealthButton", &stick->healthText},
        {"Damage", "Damage", "DamageText", "DamageButton", &stick->damageText},
        {"Critical", "Critical", "CriticalText", "CriticalButton", &stick->criticalText},
        {"Luck", "Luck", "LuckText", "LuckButton", &stick->luckText},
        {"Hit", "Hit", "HitText", "HitButton", &stick->hitText},
    };
    float y = 104;
    for (const auto& r : rows) {
        Label(box, (std::string(r.stat) + "Label").c_str(), {0, 0}, {24, y}, {160, 46}, r.label, 26);
        *r.text = Label(box, r.valueName, {0, 0}, {190, y}, {120, 46}, "", 26, TextAnchor::MiddleRight, true);
        const std::string stat = r.stat;
        MenuButton(
            box, r.buttonName, "+", {1, 0}, {-24, y}, {80, 46}, kGreen,
            [stick = Ref(stick), stat] {
                if (stick) stick->AddPoint(stat);
            },
            32);
        y += 52;
    }
    Label(box, "StatCostHint", {0.5f, 1}, {0, -74}, {400, 30},
          "Health, Damage cost double; prices rise at 5 and 8", 15, TextAnchor::MiddleCenter, false,
          {1, 1, 1, 0.7f});
    MenuButton(
        box, "ResetPointsButton", "Reset", {0.5f, 1}, {0, -14}, {200, 52}, kOrange,
        [stick = Ref(stick)] {
            if (stick) stick->ClearPoints();
        },
        24);
    return box;
}

// Tab 1: name, difficulty, mode, start; with the statistics box and the stat screen beside it.
GameObject* BuildPlaySetup(GameObject* canvas, HomePageUI* home) {
    GameObject* setup = UiStretch(canvas, "PlaySetupPanel");
    GameObject* column = Box(setup, "PlaySetupBox", {0, 0}, {40, 170}, {390, 470});
    Label(column, "NameLabel", {0, 0}, {20, 14}, {350, 30}, "Pilot name", 22);
    auto* name = UiObject(column, "NameField", {0, 0}, {20, 44}, {350, 56})->AddComponent<InputField>();
    name->characterLimit = nameLimit;
    name->fontSize = 26;
    name->placeholder = "Your name";
    home->nameInput = name;
    Label(column, "DifficultyLabel", {0, 0}, {20, 112}, {350, 30}, "Difficulty", 22);
    home->difficultySetting =
        Choice(column, "DifficultyDropdown", {20, 142}, {"Easy", "Normal", "Hard", "Brutal"});
    home->difficultySetting->onValueChanged.AddListener([home = Ref(home)](int v) {
        if (home) home->UpdatePlayerPanel(v);
    });
    Label(column, "ModeLabel", {0, 0}, {20, 210}, {350, 30}, "Mode", 22);
    home->modeSetting = Choice(column, "ModeDropdown", {20, 240}, {"Campaign", "Endless"});
    MenuButton(
        column, "StartButton", "START", {0.5f, 1}, {0, -82}, {350, 76}, kGreen,
        [home = Ref(home)] {
            if (home) home->StartGame();
        },
        36);
    MenuButton(
        column, "FreePotionButton", "Free potion", {0, 1}, {20, -14}, {200, 56}, kOrange,
        [home = Ref(home)] {
            if (home) home->OpenFreePotionDialog();
        },
        24);
    MenuButton(
        column, "PlayBackButton", "Back", {1, 1}, {-20, -14}, {120, 56}, kGrey,
        [home = Ref(home)] {
            if (home) home->CloseButton();
        },
        24);
    return setup;
}

GameObject* BuildStatistics(GameObject* canvas, HomePageUI* home) {
    GameObject* box = Box(canvas, "PlayerInfoPanel", {1, 0}, {-40, 170}, {360, 470});
    Label(box, "PlayerInfoTitle", {0.5f, 0}, {0, 14}, {330, 40}, "Statistics", 30, TextAnchor::MiddleCenter,
          true, kGold);
    home->infoText = Label(box, "InfoText", {0, 0}, {24, 66}, {320, 300}, "", 24, TextAnchor::UpperLeft);
    MenuButton(
        box, "ResetStatisticsButton", "Reset statistics", {0.5f, 1}, {0, -82}, {300, 50}, kGrey,
        [home = Ref(home)] {
            if (home) home->AskResetStatistics();
        },
        22);
    MenuButton(
        box, "ResetHighScoreButton", "Reset high score", {0.5f, 1}, {0, -22}, {300, 50}, kGrey,
        [home = Ref(home)] {
            if (home) home->AskResetHighScore();
        },
        22);
    return box;
}

Slider* OptionSlider(GameObject* panel, const char* name, const char* label, float y, float min, float max,
                     std::function<void()> moved) {
    Label(panel, (std::string(name) + "Label").c_str(), {0, 0}, {60, y}, {300, 50}, label, 26);
    auto* s = UiObject(panel, name, {0, 0}, {380, y + 6}, {560, 38})->AddComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    s->onValueChanged.AddListener([moved = std::move(moved)](float) { moved(); });
    return s;
}

// Tab 2: volumes, flight tuning, save, back and the achievement wipe.
GameObject* BuildOptions(GameObject* canvas, GameObject* mainMenu, GameObject* title) {
    GameObject* panel = Box(canvas, "OptionsPanel", {0.5f, 0.5f}, {0, 0}, {1040, 640});
    auto* options = panel->AddComponent<Options>();
    options->homePage = mainMenu;
    options->gameTitle = title;
    Label(panel, "OptionsTitle", {0.5f, 0}, {0, 18}, {600, 60}, "Options", 44, TextAnchor::MiddleCenter, true,
          kGold);
    options->musicSlider = OptionSlider(panel, "MusicSlider", "Music", 100, 0, 1, [options = Ref(options)] {
        if (options) options->MusicVolume();
    });
    options->sFXSlider = OptionSlider(panel, "SFXSlider", "Effects", 170, 0, 1, [options = Ref(options)] {
        if (options) options->SFXVolume();
    });
    options->weatherSlider =
        OptionSlider(panel, "WeatherSlider", "Weather", 240, 0, 1, [options = Ref(options)] {
            if (options) options->WeatherVolume();
        });
    options->thrustSlider = OptionSlider(panel, "ThrustSlider", "Rocket thrust", 330, thrustMin, thrustMax,
                                         [options = Ref(options)] {
                                             if (options) options->ThrustValue();
                                         });
    options->weightSlider = OptionSlider(panel, "WeightSlider", "Pilot weight", 400, weightMin, weightMax,
                                         [options = Ref(options)] {
                                             if (options) options->WeightValue();
                                         });
    Label(panel, "FlightHint", {0.5f, 0}, {0, 450}, {900, 30},
          "Thrust and weight take effect in your next run", 20, TextAnchor::MiddleCenter, false,
          {1, 1, 1, 0.7f});
    MenuButton(panel, "SaveButton", "Save", {1, 1}, {-40, -30}, {220, 70}, kGreen, [options = Ref(options)] {
        if (options) options->Save();
    });
    MenuButton(panel, "OptionsBackButton", "Back", {1, 1}, {-280, -30}, {180, 70}, kGrey,
               [options = Ref(options)] {
                   if (options) options->Back();
               });
    MenuButton(
        panel, "WipeAchievementsButton", "Wipe achievements", {0, 1}, {40, -30}, {320, 70}, kRed,
        [options = Ref(options)] {
            if (options) options->AskWipeAchievements();
        },
        24);

    GameObject* confirm =
        Box(panel, "WipeConfirmPanel", {0.5f, 0.5f}, {0, 0}, {640, 300}, {0.3f, 0.08f, 0.1f, 1});
    Label(confirm, "WipeConfirmText", {0.5f, 0}, {0, 30}, {580, 120},
          "Wipe every achievement and reward?\nThis cannot be undone.", 28, TextAnchor::MiddleCenter, true);
    MenuButton(confirm, "WipeConfirmButton", "Wipe", {0, 1}, {40, -30}, {220, 70}, kRed,
               [options = Ref(options)] {
                   if (options) options->ConfirmWipe();
               });
    MenuButton(confirm, "WipeCancelButton", "Keep them", {1, 1}, {-40, -30}, {240, 70}, kGreen,
               [options = Ref(options)] {
                   if (options) options->CancelWipe();
               });
    confirm->SetActive(false);
    options->wipeConfirm = confirm;
    return panel;
}

// Tab 3: the seventeen achievements in three columns.
GameObject* BuildAchievements(GameObject* canvas, HomePageUI* home, GameObject** header) {
    GameObject* panel = UiStretch(canvas, "AchievementsPanel");
    auto* list = panel->AddComponent<Achievements>();
    list->inActiveColor = achievementIconOff;
    list->activeColor = achievementIconOn;
    list->offColor = achievementCounted;
    list->fullColor = achievementOpen;
    list->titleColourInactive = achievementTitleOff;
    list->titleColourActive = achievementTitleOn;

    GameObject* info = Box(canvas, "AchievementInfoPanel", {0.5f, 0}, {0, 10}, {800, 84});
    Label(info, "AchievementInfoTitle", {0.5f, 0}, {0, 4}, {760, 44}, "Achievements", 36,
          TextAnchor::MiddleCenter, true, kGold);
    list->totalPointsTxt =
        Label(info, "TotalPointsText", {0.5f, 1}, {0, -4}, {760, 32}, "", 22, TextAnchor::MiddleCenter);
    *header = info;

    int i = 0;
    for (const AchievementEntry& e : kAchievements) {
        const float x = 24 + 416.0f * static_cast<float>(i % 3);
        const float y = 104 + 90.0f * static_cast<float>(i / 3);
        const std::string name = std::string("Achievement") + e.objective;
        GameObject* entry = UiObject(panel, name, {0, 0}, {x, y}, {400, 82});
        auto* a = entry->AddComponent<Achievement>();
        a->descriptionBackground = AddImage(entry, "ui_panel", achievementOpen);
        a->image = AddImage(UiObject(entry, name + "Icon", {0, 0.5f}, {10, 0}, {60, 60}), e.icon);
        a->title = Label(entry, (name + "Title").c_str(), {0, 0}, {80, 6}, {310, 28}, e.title, 21,
                         TextAnchor::MiddleLeft, true);
        a->objectiveTxt = Label(entry, (name + "Objective").c_str(), {0, 0}, {80, 34}, {310, 44}, "", 15,
                                TextAnchor::UpperLeft);
        a->completeObjective = e.description;
        a->hasReward = e.hasReward;
        a->points = 1;
        a->objective = e.objective;
        a->reward = e.reward;
        GameObject* claim = UiObject(entry, name + "Claim", {1, 0.5f}, {-8, 0}, {110, 50});
        AddButton(claim, "ui_button", "Claim", 22, kOrange)
            ->onClick.AddListener([list = Ref(list), a = Ref(a)] {
                if (list && a) list->ShowAD(a.Get());
            });
        claim->SetActive(false);
        a->claimBtn = claim;
        list->achievement.push_back(a);
        ++i;
    }
    MenuButton(panel, "AchievementsBackButton", "Back", {1, 1}, {-24, -20}, {300, 70}, kGrey,
               [home = Ref(home)] {
                   if (home) home->CloseButton();
               });
    return panel;
}

// Tab 4: the free potion for an advertisement.
GameObject* BuildFreePotion(GameObject* canvas, HomePageUI* home) {
    GameObject* panel = Box(canvas, "FreePotionPanel", {0.5f, 0.5f}, {0, 0}, {760, 460});
    Label(panel, "FreePotionTitle", {0.5f, 0}, {0, 24}, {700, 56}, "A free potion", 44,
          TextAnchor::MiddleCenter, true, kGold);
    AddImage(UiObject(panel, "FreePotionHealthIcon", {0.5f, 0}, {-70, 100}, {100, 100}), "potion_health");
    AddImage(UiObject(panel, "FreePotionPowerIcon", {0.5f, 0}, {70, 100}, {100, 100}), "potion_power");
    Label(panel, "FreePotionText", {0.5f, 0}, {0, 216}, {680, 90},
          "Watch a short advertisement and start your run\nwith a random potion in your pack.", 26,
          TextAnchor::MiddleCenter);
    MenuButton(panel, "WatchAdButton", "Watch and play", {1, 1}, {-40, -30}, {320, 76}, kGreen,
               [home = Ref(home)] {
                   if (home) home->FreePotionAD();
               });
    MenuButton(panel, "FreePotionBackButton", "No thanks", {0, 1}, {40, -30}, {240, 76}, kGrey,
               [home = Ref(home)] {
                   if (home) home->PlayButton();
               });
    return panel;
}

// Tab 5: how to play.
GameObject* BuildHowTo(GameObject* canvas, HomePageUI* home) {
    GameObject* panel = Box(canvas, "HowToPanel", {0.5f, 0.5f}, {0, 0}, {1160, 660});
    Label(panel, "HowToTitle", {0.5f, 0}, {0, 18}, {800, 60}, "How to play", 44, TextAnchor::MiddleCenter,
          true, kGold);
    Label(panel, "HowToText", {0.5f, 0}, {0, 96}, {1080, 440}, kHowToPlay, 24, TextAnchor::UpperLeft);
    MenuButton(panel, "HowToBackButton", "Back", {0.5f, 1}, {0, -24}, {260, 70}, kGrey, [home = Ref(home)] {
        if (home) home->CloseButton();
    });
    return panel;
}
}  // namespace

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
    SpriteObject(nullptr, "Hills", "hills", {32, 4}, "Background", -80,
                 {0, -PlaySceneValues::cameraHalfHeight + 1.6f, 0});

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
    home->highScore = Label(title, "HighScoreText", {0.5f, 1}, {0, 30}, {900, 32}, "", 26,
                            TextAnchor::MiddleCenter, true, {0.8f, 0.38f, 0.05f, 1});

    // The credits and quest boxes open over the menu, so they draw on a canvas above it.
    GameObject* overlay = engine.CreateObject("OverlayCanvas");
    MakeCanvas(overlay, 1);
    GameObject* creditsBox =
        Box(overlay, "CreditsBox", {0.5f, 0.5f}, {0, 40}, {860, 400}, {0.08f, 0.1f, 0.2f, 1});
    auto* credits = creditsBox->AddComponent<Credits>();
    Label(creditsBox, "CreditsTitle", {0.5f, 0}, {0, 14}, {800, 50}, "Credits", 36, TextAnchor::MiddleCenter,
          true, kGold);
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
    creditsBox->SetActive(false);

    GameObject* questBox = Box(overlay, "QuestBox", {1, 0}, {-24, 180}, {420, 250}, {0.14f, 0.1f, 0.24f, 1});
    auto* quests = questBox->AddComponent<Quests>();
    quests->questBox = questBox;
    auto* questAnim = questBox->AddComponent<Animator>();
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
    quests->quest = {
        {"Mine Sweeper", "Shoot 40 floating mines in a single run.", "potion_power"},
        {"Bird Watcher", "Reach stage 6 without touching a bird.", "potion_health"},
        {"Storm Chaser", "Fly through three storms without being struck.", "lightning"},
        {"Hot Streak", "Land ten laser bolts in a row.", "laser_bolt"},
        {"Clean Getaway", "Shake off the snot man within three seconds.", "snot_man"},
    };

    GameObject* mainMenu = BuildMainMenu(canvas, home, credits, quests);
    GameObject* setup = BuildPlaySetup(canvas, home);
    home->playerInfoPanel = BuildStatistics(canvas, home);
    home->statStickPanel = BuildStatScreen(canvas, home);
    GameObject* options = BuildOptions(canvas, mainMenu, title);
    GameObject* header = nullptr;
    GameObject* achievements = BuildAchievements(canvas, home, &header);
    home->achievementInfoPanel = header;
    GameObject* potion = BuildFreePotion(canvas, home);
    GameObject* howTo = BuildHowTo(canvas, home);
    home->panels = {mainMenu, setup, options, achievements, potion, howTo};
    // Only the main menu is up at first; a tab's components start when it first opens.
    for (GameObject* tab : {setup, options, achievements, potion, howTo}) tab->SetActive(false);
    for (GameObject* box : {home->playerInfoPanel.Get(), home->statStickPanel.Get(), header})
        box->SetActive(false);

    GameObject* info = UiObject(canvas, "InformationButton", {1, 0}, {-24, 24}, {64, 64});
    AddButton(info, "ui_button", "?", 36, kBlue)->onClick.AddListener([home = Ref(home)] {
        if (home) home->HowToButton();
    });
    home->informationButton = info;
    if (auto* o = options->GetComponent<Options>()) o->informationButton = info;

    GameObject* offline =
        Box(canvas, "NoInternetPanel", {0.5f, 0}, {0, 172}, {860, 64}, {0.55f, 0.12f, 0.12f, 1});
    Label(offline, "NoInternetText", {0.5f, 0.5f}, {0, 0}, {820, 56},
          "No network connection: play, options and achievements need one.", 22, TextAnchor::MiddleCenter,
          true);
    home->noInternetPanel = offline;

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

    GameObject* loading = UiStretch(canvas, "LoadingScene");
    AddImage(loading, "", {0.04f, 0.06f, 0.14f, 0.9f});
    AddText(UiStretch(loading, "LoadingText"), "Loading...", 56, kWhite, TextAnchor::MiddleCenter, true);
    home->loadingScene = loading;

    // The Comfort button belongs to the main menu: on the other pages it would sit on their own buttons.
    BuildComfortOptions(canvas, mainMenu, home);
    BuildHomePageControls(canvas, home, home->nameInput.Get(), mainMenu);

    homeObject->SetActive(true);
}
