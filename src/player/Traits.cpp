/*
 * Awake loads the unlocks into plain flags, so they can be read before any Start runs, and Start
 * then finds the player that the ability calls are forwarded to. Using up a one-time ability
 * clears only its flag, not the stored unlock, so the next GetTraits brings it back.
 */
#include "player/Traits.h"

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/storage/Prefs.h"
#include "player/PersistantData.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"

void Traits::Awake() {
    Component::Awake();
    GetTraits();
    powerPots = Prefs::GetInt(StoredKeys::PowerPots, 0);
}

void Traits::GetTraits() {
    cheatDeath = CheckAbility(StoredKeys::CheatDeath);
    secondWind = CheckAbility(StoredKeys::SecondWind);
    poisonResistant = CheckAbility(StoredKeys::PoisonResistant);
    airDrop = CheckAbility(StoredKeys::AirDrop);
    redHelmet = CheckAbility(StoredKeys::RedHelmet);
    weaponUpgrade = CheckAbility(StoredKeys::WeaponUpgrade);
    flock = false;
    ghost = false;
}

// These assignments replace whatever values the two fields were given before.
void Traits::Start() {
    Component::Start();
    player = GetComponent<Player>();
    persistantData = PersistantData::instance;
    secondWindThreshold = 30;
    poisonResist = 0.33f;
}

bool Traits::CheckAbility(std::string_view ability) const { return Prefs::GetInt(ability, 0) != 0; }

// The tick is counted even when nothing is resisted. For a tick of 10 it returns 3.3 with the
// trait and 0 without it.
float Traits::PoisonResistant(float poisonDamage) {
    poisonCount += 1;
    return poisonResistant ? poisonResist * poisonDamage : 0;
}

void Traits::ActivateCallFlock() {
    flock = true;
    if (gameUi) gameUi->ShowMessage("Flock Unlocked!");
}

void Traits::ActivateGhost() {
    ghost = true;
    if (gameUi) gameUi->ShowMessage("Ghost Ability Unlocked!");
}

void Traits::ActivateCheatDeath() {
    if (gameUi) gameUi->CloseCheatDeathPanel();
    if (player) {
        player->HealPercent(12);
        player->StartRoutine(player->Invul());
    }
    cheatDeath = false;
}

void Traits::ActivateSecondWind() {
    if (player) player->CastSecondWind(40);
    secondWind = false;
}

void Traits::CallAirDrop() {
    if (player) player->UseAirDrop();
}

void Traits::CallFlock() {
    if (player) player->CallFlock();
}

void Traits::CheatDeathPanel() {
    if (gameUi) gameUi->CheatDeathPanel();
}

// A count of 29 falls back to 0 here, so the 30 ticks must build up between two checks.
void Traits::PoisonCount() {
    if (poisonResistant) return;
    if (poisonCount >= 30) {
        Prefs::SetInt(StoredKeys::ContractPoison, 1);
        if (GameController::instance) GameController::instance->AchievementUnlocked();
    } else {
        poisonCount = 0;
    }
}

void Traits::PowerPotCount() {
    if (weaponUpgrade || powerPots >= powerPotLimit) return;
    powerPots += 1;
    // The counter rises by one and stops at the limit, so equality is met once, when 29 becomes
    // 30. The total is stored after every potion so that it carries over between runs.
    if (powerPots == powerPotLimit) {
        Prefs::SetInt(StoredKeys::PowerConsumed, 1);
        if (GameController::instance) GameController::instance->AchievementUnlocked();
    }
    Prefs::SetInt(StoredKeys::PowerPots, powerPots);
}
