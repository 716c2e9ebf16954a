#pragma once
#include <string_view>

#include "platform/core/Scene.h"

class GameUI;
class PersistantData;
class Player;

// The player's special abilities. Most are permanent unlocks read from the settings
// store when the play scene starts (air drop, red helmet, cheat death, second wind,
// poison resistance, weapon upgrade); the flock call and ghost mode start locked in
// every run and the campaign unlocks them. It also counts poison ticks and power
// potions for their achievements.
class Traits : public Component {
public:
    Ref<GameUI> gameUi;  // scene
    Ref<Player> player;
    Ref<PersistantData> persistantData;
    bool airDrop = false;
    bool flock = false;
    bool ghost = false;
    bool redHelmet = false;
    bool cheatDeath = false;
    bool secondWind = false;
    int secondWindThreshold = 30;  // percent of the maximum health
    bool weaponUnlocked = false;   // scene: the gun is raised outside boss fights
    bool poisonResistant = false;
    float poisonResist = 0.33f;  // share of a poison tick that is resisted
    int poisonCount = 0;         // poison ticks taken in this run
    bool weaponUpgrade = false;
    int powerPotLimit = 30;  // power potions for the "PowerConsumed" achievement
    int powerPots = 0;       // power potions drunk over all runs

    bool AirDrop() const { return airDrop; }
    void SetAirDrop(bool value) { airDrop = value; }
    bool Flock() const { return flock; }
    void SetFlock(bool value) { flock = value; }
    bool Ghost() const { return ghost; }
    void SetGhost(bool value) { ghost = value; }
    bool CheatDeath() const { return cheatDeath; }
    void SetCheatDeath(bool value) { cheatDeath = value; }
    bool SecondWind() const { return secondWind; }
    void SetSecondWind(bool value) { secondWind = value; }
    bool RedHelmet() const { return redHelmet; }
    int SecondWindThreshold() const { return secondWindThreshold; }
    bool WeaponUnlocked() const { return weaponUnlocked; }
    bool WeaponUpgrade() const { return weaponUpgrade; }

    // True when the stored integer under `ability` is not 0.
    bool CheckAbility(std::string_view ability) const;
    // Counts one poison tick and returns the part of it that is resisted.
    float PoisonResistant(float poisonDamage);
    void ActivateCallFlock();
    void ActivateGhost();
    // The revive of the cheat-death panel.
    void ActivateCheatDeath();
    void ActivateSecondWind();
    void CallAirDrop();
    void CallFlock();
    void CheatDeathPanel();
    // The poison achievement check at level complete.
    void PoisonCount();
    void PowerPotCount();

protected:
    void Awake() override;
    void Start() override;

private:
    void GetTraits();
};
