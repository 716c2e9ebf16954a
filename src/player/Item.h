#pragma once
#include <string>

// What a piece of loot is: a named data record made once with the scene's values.
// The slots tell the kind of potion by the record's own `name` ("HealthPotion",
// "PowerPotion"); rare ability loot is told by `itemName`.
struct Item {
    std::string name;      // the record's own name
    std::string itemName;  // the loot name
    std::string itemIcon;  // sprite shown on the loot and in the slot
    int amount = 0;        // percent of maximum health, or shots
};
