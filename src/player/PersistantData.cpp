#include "player/PersistantData.h"

#include <string>

#include "platform/core/Log.h"
#include "player/PlayerStatStick.h"

void PersistantData::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    KeepOnLoad(gameObject);
}

void PersistantData::StatStick(int AvaPoints, int hp, int dmg, int crit, int lucky, int hitR) {
    // An allocation the stat screen could not have made (a stat below 0, more spent
    // than the budget holds) would hand the run impossible stats: it starts unspent instead.
    const int spent = PlayerStatStick::CostOf(hp, dmg, crit, lucky, hitR);
    if (spent < 0 || spent > kBudget || AvaPoints < 0 || AvaPoints > kBudget) {
        Log::Write("Stat points rejected (health " + std::to_string(hp) + ", damage " + std::to_string(dmg) +
                   ", critical " + std::to_string(crit) + ", luck " + std::to_string(lucky) + ", hit " +
                   std::to_string(hitR) + ", left " + std::to_string(AvaPoints) +
                   "); the run starts unspent");
        AvaPoints = kBudget;
        hp = dmg = crit = lucky = hitR = 0;
    }
    availablePoints = AvaPoints;
    health = hp;
    damage = dmg;
    critical = crit;
    luck = lucky;
    hit = hitR;
}
