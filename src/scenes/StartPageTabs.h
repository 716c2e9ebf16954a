#pragma once

class GameObject;
class HomePageUI;
class Credits;
class Quests;

// The tabs of the home page and the boxes beside them, each built under the page's canvas.
namespace StartPageTabs {
// Tab 0 (StartPagePlayTabs.cpp).
GameObject* BuildMainMenu(GameObject* canvas, HomePageUI* home, Credits* credits, Quests* quests);
// Tab 1, with its statistics box and stat screen (StartPagePlayTabs.cpp).
GameObject* BuildPlaySetup(GameObject* canvas, HomePageUI* home);
GameObject* BuildStatistics(GameObject* canvas, HomePageUI* home);
GameObject* BuildStatScreen(GameObject* canvas, HomePageUI* home);
// Tab 2 (StartPageOptionsTab.cpp).
GameObject* BuildOptions(GameObject* canvas, GameObject* mainMenu, GameObject* title);
// Tab 3; `header` receives the points box above the list (StartPageAchievementsTab.cpp).
GameObject* BuildAchievements(GameObject* canvas, HomePageUI* home, GameObject** header);
// Tabs 4 and 5 (StartPagePlayTabs.cpp).
GameObject* BuildFreePotion(GameObject* canvas, HomePageUI* home);
GameObject* BuildHowTo(GameObject* canvas, HomePageUI* home);
}  // namespace StartPageTabs
