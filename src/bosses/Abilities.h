#pragma once
#include "platform/core/Scene.h"

class Animator;
class GameController;
class MindBender;
class Player;
class StormCaller;

// What the Mindbender's spells do: a cast sets a flag, and the next frame carries it
// out (siphon the player's health, drain its gun, show the manipulation) and shows it
// on the spell effects. In its second phase it also speeds the world up in steps and
// disarms the player.
class Abilities : public Component {
public:
    Ref<GameController> gameController;
    Ref<StormCaller> storm;  // scene: the storm controller
    Ref<MindBender> mindBender;
    Ref<Player> player;
    Ref<Animator> spellController;  // scene: bools "Manipulate", "SiphonHealth", "DrainAmmo"
    bool manipulate = false;
    float manipulateCd = 20;  // scene
    bool siphonHealth = false;
    float siphonCd = 15;  // scene
    bool drainAmmo = false;
    float ammoDrainCd = 25;  // scene
    bool disarmPlayer = false;
    bool stormBrewing = false;
    bool timeWarp = false;
    float timeWarpCd = 4;
    float timeWarpSpeed = -4;
    float timeWarpMaxSpeed = -10;
    bool timeWarpAudio = false;

    float ManipulateCd() const { return manipulateCd; }
    float SiphonCd() const { return siphonCd; }
    float AmmoDrainCd() const { return ammoDrainCd; }

    void CastTimeWarp(bool cast) { timeWarp = cast; }
    void CastManipulate(bool cast);
    void CastSiphonHealth(bool cast) { siphonHealth = cast; }
    void CastDrainAmmo(bool cast) { drainAmmo = cast; }
    void CastStorm();
    void DisableWeapon();
    // Hands the world back its own speed and the player its gun: the fight is over.
    void EndSpells();

protected:
    void Start() override;
    void Update() override;

private:
    void TimeWarp();
    float IncreaseTimeWarp();
    void Manipulate();
    void SiphonHealth();
    void DrainAmmo();
    void ResetAbilities();

    float worldSpeed = -4;  // the scroll speed and repeat rate before the first warp step
    float worldRepeatRate = 3;
};
