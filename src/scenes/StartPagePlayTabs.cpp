/*
 * Builds the main menu, the play setup with its statistics and stat point boxes, the free potion
 * offer and the instructions. Each builder creates its widgets under the canvas, stores those
 * needed later in HomePageUI or PlayerStatStick, and returns the root object so that the scene can
 * show or hide it. Buttons hold no logic: they test a captured reference and call one method on
 * it. The play tab is spread over three separate roots, which therefore have to be shown and
 * hidden together.
 */
#include "scenes/StartPageTabs.h"

#include <string>

#include "frontend/Credits.h"
#include "frontend/HomePageUI.h"
#include "platform/services/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/PlayerStatStick.h"
#include "progression/Quests.h"
#include "scenes/SceneKit.h"
#include "scenes/StartPageKit.h"
#include "scenes/StartPageValues.h"

using namespace SceneKit;
using namespace StartPageKit;
using namespace StartPageValues;

namespace {
// Adjacent literals join into one string of nine lines. The 29 stat points quoted here also appear
// as the first text of the points label in the stat screen, so the two must be changed together.
const char* const kHowToPlay =
    "Tap anywhere to fire your rocket pack and climb; between taps gravity pulls you down.\n"
    "Stay on the screen: flying off the top or the bottom hurts.\n"
    "The red button fires the laser. Its charge runs down as you shoot and fills up again.\n"
    "Shoot the mines, bombs and birds coming from the right, and shake off the snot man.\n"
    "Every even stage brings a boss. Watch its health bar, dodge its attacks, take it down.\n"
    "Bosses drop potions: tap a potion slot to drink one. Storms strike at random heights.\n"
    "Spend your 29 stat points before each run: Health and Damage cost more than the rest.\n"
    "Achievements unlock helmets, revives, air drops and more for the runs that follow.\n"
    "On Brutal a death timer runs: beat the campaign before it reaches zero.";
}  // namespace

namespace StartPageTabs {

// Tab 0: the main menu.
GameObject* BuildMainMenu(GameObject* canvas, HomePageUI* home, Credits* credits, Quests* quests) {
    GameObject* menu = UiStretch(canvas, "MainMenuPanel");
    // This button and the next two are kept in home, so it can reach them after the menu is built;
    // the others need only their click action.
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
    // The button is left out where the application cannot close itself. It is the lowest of the
    // centred column, so leaving it out opens no gap between the others.
    if (App::CanQuit())
        MenuButton(
            menu, "QuitButton", "QUIT", {0.5f, 0}, {0, 530}, {240, 60}, kRed,
            [home = Ref(home)] {
                if (home) home->ExitApp();
            },
            26);
    // The Close button of the credits box makes this same ShowCredits call, so the method has to
    // serve both for opening and for closing.
    MenuButton(
        menu, "CreditsButton", "Credits", {0, 1}, {24, -24}, {170, 54}, kGrey,
        [credits = Ref(credits)] {
            if (credits) credits->ShowCredits();
        },
        24);
    // Starts at 210: the Credits button's margin of 24 plus its width of 170 and a gap of 16.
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
    // The colours are set on the component, which shades the stat values itself; nothing here
    // picks a colour for a label.
    stick->zero = statZero;
    stick->green = statGreen;
    stick->amber = statAmber;
    stick->red = statRed;
    home->statStick = stick;
    // Only this box is returned to be hidden; the stick object is not its child and stays active.
    GameObject* box = Box(canvas, "StatStickPanel", {0, 0}, {450, 170}, {430, 470});
    Label(box, "StatStickTitle", {0.5f, 0}, {0, 14}, {400, 40}, "Stat Points", 30, TextAnchor::MiddleCenter,
          true, kGold);
    Label(box, "PointsLabel", {0, 0}, {24, 62}, {220, 36}, "Points left", 24);
    // The 29 is only the text shown until the stick writes its own count.
    stick->pointsText = Label(box, "PointsText", {1, 0}, {-24, 62}, {120, 36}, "29", 28,
                              TextAnchor::MiddleRight, true, kGold);
    // Each row ties together a stat, its widgets and the stick field that receives the value
    // label. The stat string is also what AddPoint is given, so it has to match a name
    // PlayerStatStick knows, while label is free display text.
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
    // Rows are 52 apart, at 104, 156, 208, 260 and 312. The last ends at 358 and the cost hint
    // starts at 366 (470 - 74 - 30), so a sixth row would not fit without moving the hint.
    float y = 104;
    for (const auto& r : rows) {
        Label(box, (std::string(r.stat) + "Label").c_str(), {0, 0}, {24, y}, {160, 46}, r.label, 26);
        *r.text = Label(box, r.valueName, {0, 0}, {190, y}, {120, 46}, "", 26, TextAnchor::MiddleRight, true);
        // Copied so that the click handler owns its stat name: the rows table is gone once this
        // function returns, long before a press.
        const std::string stat = r.stat;
        MenuButton(
            box, r.buttonName, "+", {1, 0}, {-24, y}, {80, 46}, kGreen,
            [stick = Ref(stick), stat] {
                if (stick) stick->AddPoint(stat);
            },
            32);
        y += 52;
    }
    // Plain text that restates the pricing; no price is worked out here, so it has to be kept in
    // step with PlayerStatStick by hand.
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
    // Stretched over the canvas, but it holds only the left column. The stat box (x 450) and the
    // statistics box (right edge) are siblings with the same top, 170, and the same height, 470,
    // so the three line up.
    GameObject* setup = UiStretch(canvas, "PlaySetupPanel");
    GameObject* column = Box(setup, "PlaySetupBox", {0, 0}, {40, 170}, {390, 470});
    Label(column, "NameLabel", {0, 0}, {20, 14}, {350, 30}, "Pilot name", 22);
    auto* name = UiObject(column, "NameField", {0, 0}, {20, 44}, {350, 56})->AddComponent<InputField>();
    name->characterLimit = nameLimit;
    name->fontSize = 26;
    name->placeholder = "Your name";
    home->nameInput = name;
    Label(column, "DifficultyLabel", {0, 0}, {20, 112}, {350, 30}, "Difficulty", 22);
    // The position in this list is the number that reaches UpdatePlayerPanel: 0 for Easy up to 3
    // for Brutal. Reordering the names would change what each number means to its receiver.
    home->difficultySetting =
        Choice(column, "DifficultyDropdown", {20, 142}, {"Easy", "Normal", "Hard", "Brutal"});
    home->difficultySetting->onValueChanged.AddListener([home = Ref(home)](int v) {
        if (home) home->UpdatePlayerPanel(v);
    });
    Label(column, "ModeLabel", {0, 0}, {20, 210}, {350, 30}, "Mode", 22);
    // Campaign is index 0 and Endless index 1. Unlike the difficulty, the mode has no change
    // listener, so picking one triggers nothing at that moment.
    home->modeSetting = Choice(column, "ModeDropdown", {20, 240}, {"Campaign", "Endless"});
    // Raised by 82 to clear the two buttons underneath: they are 56 high with a margin of 14, so
    // they reach up to 70 and leave a gap of 12.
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

// Builds the right-hand box of the play tab. Its title and text are handed to home, which fills
// them in; the text starts empty. Both reset buttons call an Ask method, so the press itself is a
// request and not yet the erasure.
GameObject* BuildStatistics(GameObject* canvas, HomePageUI* home) {
    GameObject* box = Box(canvas, "PlayerInfoPanel", {1, 0}, {-40, 170}, {360, 470});
    home->statisticsTitle = Label(box, "PlayerInfoTitle", {0.5f, 0}, {0, 14}, {330, 40}, "Statistics", 30,
                                  TextAnchor::MiddleCenter, true, kGold);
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

// Tab 4: the free potion for an advertisement.
GameObject* BuildFreePotion(GameObject* canvas, HomePageUI* home) {
    GameObject* panel = Box(canvas, "FreePotionPanel", {0.5f, 0.5f}, {0, 0}, {760, 460});
    Label(panel, "FreePotionTitle", {0.5f, 0}, {0, 24}, {700, 56}, "A free potion", 44,
          TextAnchor::MiddleCenter, true, kGold);
    // Both icons are 100 wide and centred 70 either side of the middle, which leaves 40 between
    // them.
    AddImage(UiObject(panel, "FreePotionHealthIcon", {0.5f, 0}, {-70, 100}, {100, 100}), "potion_health");
    AddImage(UiObject(panel, "FreePotionPowerIcon", {0.5f, 0}, {70, 100}, {100, 100}), "potion_power");
    Label(panel, "FreePotionText", {0.5f, 0}, {0, 216}, {680, 90},
          "Watch a short advertisement and start your run\nwith a random potion in your pack.", 26,
          TextAnchor::MiddleCenter);
    MenuButton(panel, "WatchAdButton", "Watch and play", {1, 1}, {-40, -30}, {320, 76}, kGreen,
               [home = Ref(home)] {
                   if (home) home->FreePotionAD();
               });
    // Calls the same method as PLAY in the main menu and not CloseButton, so declining follows the
    // route into the play tab.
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
    // The text area ends at 536 and the Back button starts at 566 (660 - 24 - 70), so a longer
    // text has only 30 to spare before it runs into the button.
    Label(panel, "HowToText", {0.5f, 0}, {0, 96}, {1080, 440}, kHowToPlay, 24, TextAnchor::UpperLeft);
    MenuButton(panel, "HowToBackButton", "Back", {0.5f, 1}, {0, -24}, {260, 70}, kGrey, [home = Ref(home)] {
        if (home) home->CloseButton();
    });
    return panel;
}

}  // namespace StartPageTabs
