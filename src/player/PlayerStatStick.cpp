/*
 * Sells stat points at rising prices from a fixed budget and hands the result to the carrier that
 * takes it into play. Start clears the allocation, AddPoint charges for one step and redraws
 * through Refresh, and StoreData passes on the counts with the points left. CostOf prices a whole
 * allocation with the same PriceOf that AddPoint uses, which lets the carrier check what it
 * receives.
 */
#include "player/PlayerStatStick.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "player/PersistantData.h"

namespace {
bool Dear(std::string_view stat) { return stat == "Health" || stat == "Damage"; }
}  // namespace

void PlayerStatStick::Awake() {
    Component::Awake();
    baseHit = 88;
    totalAvailablePoints = 29;
    // Has to agree with PersistantData::kBudget, also 29, because StatStick refuses an allocation
    // that spends or leaves more.
    points = 29;
    baseHealth = 10;
    baseCrit = 5;
    baseDamage = 10;
    baseLuck = 0;
}

void PlayerStatStick::Start() {
    Component::Start();
    persistantData = PersistantData::instance;
    if (persistantData) {
        health = persistantData->GetHealth();
        damage = persistantData->GetDamage();
        crit = persistantData->GetCritical();
        luck = persistantData->GetLuck();
        hit = persistantData->GetHit();
    }
    // The screen always opens on a fresh allocation.
    ClearPoints();
    Refresh();
}

void PlayerStatStick::ClearPoints() {
    health = damage = crit = luck = hit = 0;
    // The costs go back along with the counts: AddPoint raises them and, below the first
    // threshold, charges them as they stand, so an old price would carry over.
    healthCost = 2;
    damageCost = 2;
    critCost = 1;
    luckCost = 1;
    hitCost = 1;
    doubleCostThreshold = 5;
    tripleCostThreshold = 8;
    for (const Ref<Text>* t : {&healthText, &damageText, &criticalText, &luckText, &hitText})
        if (*t) (*t)->SetColor(zero);
    points = totalAvailablePoints;
    // The added zero turns tens into percent: a base of 10 reads "100%", and each point adds 10%.
    if (healthText) healthText->SetText(std::to_string(baseHealth) + "0%");
    if (damageText) damageText->SetText(std::to_string(baseDamage) + "0%");
    if (criticalText) criticalText->SetText(std::to_string(baseCrit) + "%");
    if (luckText) luckText->SetText(std::to_string(baseLuck) + "%");
    if (hitText) hitText->SetText(std::to_string(baseHit) + "%");
    if (pointsText) pointsText->SetText(std::to_string(points));
}

// Prices the next point for a stat that already holds `held`. Health costs 2 for each of the first
// five points, 4 for the next three and 8 after that, so eight points cost 10 + 12 = 22 and a
// ninth no longer fits in 29. The steps at 5 and 8 must match the thresholds set in ClearPoints.
int PlayerStatStick::PriceOf(std::string_view stat, int held) {
    const int cheap = Dear(stat) ? 2 : 1;
    if (held >= 8) return cheap * 4;
    if (held >= 5) return cheap * 2;
    return cheap;
}

// Adds up the price of every point from the first: 6 health and 3 luck cost 10 + 4 + 3 = 17. A
// negative count gives -1 and a huge one 1001, both of which StatStick refuses.
int PlayerStatStick::CostOf(int hp, int dmg, int critical, int lucky, int hitR) {
    const struct {
        const char* stat;
        int held;
    } stats[] = {{"Health", hp}, {"Damage", dmg}, {"Critical", critical}, {"Luck", lucky}, {"Hit", hitR}};
    long long total = 0;
    for (const auto& s : stats) {
        if (s.held < 0) return -1;
        // Past a few dozen points the sum is over any budget; stop before it can overflow.
        for (int p = 0; p < s.held && total <= 1000; ++p) total += PriceOf(s.stat, p);
    }
    return total > 1000 ? 1001 : static_cast<int>(total);
}

void PlayerStatStick::AddPoint(std::string_view stat) {
    if (points <= 0) {
        Log::Debug("No More Points to Allocate");
        Refresh();
        return;
    }
    Log::Debug("Point added");
    int* held = nullptr;
    int* cost = nullptr;
    if (stat == "Health") {
        held = &health;
        cost = &healthCost;
    } else if (stat == "Damage") {
        held = &damage;
        cost = &damageCost;
    } else if (stat == "Critical") {
        held = &crit;
        cost = &critCost;
    } else if (stat == "Luck") {
        held = &luck;
        cost = &luckCost;
    } else if (stat == "Hit") {
        held = &hit;
        cost = &hitCost;
    } else {
        Refresh();
        return;
    }
    int price = *cost;
    if (*held >= doubleCostThreshold) {
        price = PriceOf(stat, *held);
        *cost = price;
    }
    // A step that costs more than is left changes nothing: one remaining point cannot buy Health
    // at 2.
    if (points < price) return;
    points -= price;
    ++*held;
    Refresh();
}

void PlayerStatStick::ShowStat(const Ref<Text>& text, int held, int value, const char* suffix) {
    // A stat without points keeps the base text and colour that ClearPoints gave it.
    if (!text || held <= 0) return;
    text->SetText(std::to_string(value) + suffix);
    // The colour tells the price of the next point: green for the base price, amber for double
    // from 5 held, red for four times from 8.
    text->SetColor(held < doubleCostThreshold ? green : held < tripleCostThreshold ? amber : red);
}

void PlayerStatStick::Refresh() {
    if (pointsText) pointsText->SetText(std::to_string(points));
    ShowStat(healthText, health, baseHealth + health, "0%");
    ShowStat(damageText, damage, baseDamage + damage, "0%");
    ShowStat(criticalText, crit, baseCrit + crit, "%");
    ShowStat(luckText, luck, baseLuck + luck, "%");
    ShowStat(hitText, hit, baseHit + hit, "%");
}

void PlayerStatStick::StoreData() {
    // Looks again in case there was no carrier at Start; if there is still none, nothing is
    // stored.
    if (!persistantData) persistantData = PersistantData::instance;
    if (persistantData) persistantData->StatStick(points, health, damage, crit, luck, hit);
}
