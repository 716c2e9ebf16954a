#pragma once
#include <string_view>

#include "frontend/StatPoints.h"
#include "platform/core/Scene.h"

class PersistantData;
class Text;

// The stat screen of the home page: spends a budget of 29 points on Health, Damage,
// Critical, Luck and Hit, each point dearer as the stat fills, and shows what each
// stat will be in the run. The allocation starts empty every time the page opens and
// is handed to PersistantData when the run starts.
class PlayerStatStick : public StatPoints {
public:
    Ref<PersistantData> persistantData;
    int baseHealth = 10;
    int baseCrit = 5;
    int baseDamage = 10;
    int baseLuck = 0;
    int baseHit = 88;
    int totalAvailablePoints = 29;
    int points = 29;
    int health = 0, crit = 0, damage = 0, luck = 0, hit = 0;
    int healthCost = 2, damageCost = 2, critCost = 1, luckCost = 1, hitCost = 1;
    int doubleCostThreshold = 5;
    int tripleCostThreshold = 8;
    Ref<Text> pointsText, healthText, damageText, criticalText, luckText, hitText;
    Color zero{1, 1, 1, 1};           // scene
    Color green{0.45f, 1, 0.45f, 1};  // scene
    Color amber{1, 0.75f, 0.2f, 1};   // scene
    Color red{1, 0.35f, 0.3f, 1};     // scene

    // The stat buttons: "Health", "Damage", "Critical", "Luck" or "Hit".
    void AddPoint(std::string_view stat);
    // The reset button; also how the screen opens.
    void ClearPoints();
    // Hands the allocation to the run.
    void StoreData() override;

    // What the next point of a stat holding `held` points costs: the cheap stats rise
    // 1, 2, 4 and Health and Damage 2, 4, 8 at the thresholds 5 and 8.
    static int PriceOf(std::string_view stat, int held);
    // The points an allocation took, or -1 when a stat is negative.
    static int CostOf(int hp, int dmg, int critical, int lucky, int hitR);

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    void ShowStat(const Ref<Text>& text, int held, int value, const char* suffix);
};
