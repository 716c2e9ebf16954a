/*
 * Builds the achievements tab from a constant table: one card per row, set in a three-column grid
 * and wired to its own Achievement component. The cards are gathered in the Achievements component
 * on the panel, which also receives the shared colours and the total points text. Nothing here
 * checks whether an achievement has been earned; the cards are just given their stored keys and
 * texts. The tab has two roots, the returned panel and the heading box handed back through header,
 * and the caller has to show and hide both.
 */
#include "scenes/StartPageTabs.h"

#include <string>

#include "frontend/HomePageUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Achievement.h"
#include "progression/Achievements.h"
#include "progression/StoredKeys.h"
#include "scenes/SceneKit.h"
#include "scenes/StartPageKit.h"
#include "scenes/StartPageValues.h"

using namespace SceneKit;
using namespace StartPageKit;
using namespace StartPageValues;

namespace {
// The seventeen achievements, in the order the list shows them: the campaign first,
// then skill, then what a run may turn up, then the boss hunts on Brutal. The four
// trait rewards go where they help next: the red helmet's extra health after Easy for
// the step up to Normal, second wind after Normal and cheat death after Hard as ever
// stronger safety nets for the next difficulty, and "3Critical", which changes nothing
// in play, is the sharp shooter's badge of honour.
struct AchievementEntry {
    // Besides identifying the achievement, this key forms the names of the card and its child
    // objects, so two rows with the same key would produce objects with the same names.
    const char* objective;
    const char* reward;
    // Needed as a flag of its own because rows without a reward still carry a reward key: "Brutal
    // Ace" has BrutalPassive and false. Rows with true are the ones whose description ends in a
    // "Reward:" sentence, so change flag and text together.
    bool hasReward;
    const char* title;
    const char* description;
    const char* icon;
};
// Row order sets both the place in the grid and the index in the Achievements list, because the
// loop below fills them in one pass.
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
// Breaks the build when a row is added or removed, so that the grid is checked too: 17 cards fill
// five rows of three and leave two in a sixth.
static_assert(sizeof kAchievements / sizeof kAchievements[0] == 17);
}  // namespace

namespace StartPageTabs {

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

    // Parented to the canvas and not to the panel, so hiding the panel does not hide this box. It
    // ends at y 94 (10 + 84), just above the first row of cards at 104.
    GameObject* info = Box(canvas, "AchievementInfoPanel", {0.5f, 0}, {0, 10}, {800, 84});
    Label(info, "AchievementInfoTitle", {0.5f, 0}, {0, 4}, {760, 44}, "Achievements", 36,
          TextAnchor::MiddleCenter, true, kGold);
    list->totalPointsTxt =
        Label(info, "TotalPointsText", {0.5f, 1}, {0, -4}, {760, 32}, "", 22, TextAnchor::MiddleCenter);
    *header = info;

    int i = 0;
    for (const AchievementEntry& e : kAchievements) {
        // Cards are 400 by 82 on a 416 by 90 pitch, leaving gaps of 16 and 8. Index 16, the last,
        // has column 1 and row 5, so it lands at x 440, y 554.
        const float x = 24 + 416.0f * static_cast<float>(i % 3);
        const float y = 104 + 90.0f * static_cast<float>(i / 3);
        const std::string name = std::string("Achievement") + e.objective;
        GameObject* entry = UiObject(panel, name, {0, 0}, {x, y}, {400, 82});
        auto* a = entry->AddComponent<Achievement>();
        // The background is an image on the card object itself, and the component keeps it along
        // with the icon so both can be reached later.
        a->descriptionBackground = AddImage(entry, "ui_panel", achievementOpen);
        a->image = AddImage(UiObject(entry, name + "Icon", {0, 0.5f}, {10, 0}, {60, 60}), e.icon);
        a->title = Label(entry, (name + "Title").c_str(), {0, 0}, {80, 6}, {310, 28}, e.title, 21,
                         TextAnchor::MiddleLeft, true);
        // Starts blank: the description goes into completeObjective instead of being written to
        // the label here.
        a->objectiveTxt = Label(entry, (name + "Objective").c_str(), {0, 0}, {80, 34}, {310, 44}, "", 15,
                                TextAnchor::UpperLeft);
        a->completeObjective = e.description;
        a->hasReward = e.hasReward;
        a->points = 1;
        a->objective = e.objective;
        a->reward = e.reward;
        GameObject* claim = UiObject(entry, name + "Claim", {1, 0.5f}, {-8, 0}, {110, 50});
        // The list and the card are captured as references and tested on each press, so a press
        // does nothing if either is gone.
        AddButton(claim, "ui_button", "Claim", 22, kOrange)
            ->onClick.AddListener([list = Ref(list), a = Ref(a)] {
                if (list && a) list->ShowAD(a.Get());
            });
        // Built for each card, including those without a reward, and hidden at first; the card
        // holds it as claimBtn.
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

}  // namespace StartPageTabs
