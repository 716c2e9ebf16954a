#include "player/PersistantData.h"

void PersistantData::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    KeepOnLoad(gameObject);
}

void PersistantData::StatStick(int AvaPoints, int hp, int dmg, int crit, int lucky, int hitR) {
    availablePoints = AvaPoints;
    health = hp;
    damage = dmg;
    critical = crit;
    luck = lucky;
    hit = hitR;
}
