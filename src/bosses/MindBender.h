#pragma once
#include <vector>

#include "bosses/Bosses.h"

class Abilities;
class Collider;

// "Mindbender": a spell caster that never moves of its own accord. It grows into view
// half transparent and untouchable, then casts on cooldowns: a health siphon, a
// manipulation that turns drifting mines into its weapons, and an ammunition drain.
// At 20 % health it shrinks away and retreats on Easy and Normal; on Hard and Brutal
// it takes a second life, steps through a pair of portals to the mirrored side of the
// screen, speeds the world up in steps and disarms the player until it dies.
class MindBender : public Bosses {
public:
    Ref<Abilities> abilities;
    Ref<Collider> spellCollider;  // scene: tagged "Spell"; the mines it touches are manipulated
    bool retreating = false;
    Prefab outPortal;  // scene: bool "ClosePortal"
    Prefab inPortal;   // scene: bool "ClosePortal"
    Vector2 teleportLocation{};
    bool teleported = false;
    bool outPortSpawned = false;
    bool inPortSpawned = false;
    std::vector<GameObject*> bodyParts;  // scene: children with a sprite and, for some, a collider
    bool inPosition = false;
    bool inTransition = false;
    bool secondPhase = false;
    float maxGrowth = 1;  // scene
    float growth = 0;     // scene: the start value
    bool grow = true;
    float growthTime = 0.5f;         // scene: scale per second
    Color halfAlpha{1, 1, 1, 0.5f};  // scene
    Color fullColour{1, 1, 1, 1};    // scene
    bool secondLife = false;
    bool timeWarpActive = false;
    bool isCasting = false;
    float siphonTimer = 0;
    float drainAmmoTimer = 0;
    float manipulateTimer = 0;

    MindBender() { moveSpeed = 2; }

    bool SecondPhase() const { return secondPhase; }
    void ReturnToFight() override;

    Bolts TakesBolts() const override { return Bolts::Plain; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void SetAnimations() override;
    bool ShowsHits() const override { return false; }
    void Death() override;

private:
    void SetCooldowns();
    void EnableCollider(bool enable);
    void Grow();
    void Shrink();
    void SecondLife();
    Routine CastingSpell();
    // What a cast does to the spell's reach: the manipulation needs it, the siphon drops it.
    enum class SpellReach { Unchanged, Off, On };
    void CastOnCooldown(float& timer, float cooldown, void (Abilities::*cast)(bool), SpellReach reach,
                        const char* sound);
    void CastSiphonHealth();
    void CastDrainAmmo();
    void CastTimeWarp();
    void CastManipulate();
    void DisablePlayerWeapon();
    void Storm();
    void PhaseOne();
    void PhaseTwo();
    Routine Teleport();
    void Retreat();
    void SetSpellCollider(bool enable);
    // Its art faces left; through the portals it turns to face the player again.
    void FacePlayer();
    float HealthPercent() const;

    Vector3 sceneScale{1, 1, 1};
};
