#pragma once
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

class Animator;
class AudioController;
class CameraController;
class GameController;
class Image;
class Rigidbody;
class Text;
class Traits;

// The base of everything with health: the player and every boss. All damage in the
// game comes through TakeDamage, which drops it while the character is immune, dead,
// the game is paused or the run is over. For the player (the one character with
// traits) it also spoils the flawless and IronMan results and carries second wind
// and cheat death. Not made on its own: only its subclasses are components.
class Character : public Component {
public:
    Ref<GameController> gameController;
    Ref<AudioController> audio;
    Ref<CameraController> camController;  // scene
    bool multiplyAnimations = false;      // scene: a second animator also gets "Hit", "Death", "IsPoisoned"
    Ref<Animator> secondaryAnimator;      // scene
    Ref<Animator> healthAnim;             // scene: the health bar's, trigger "HealthIncrease"
    Prefab floatingTextPrefab;            // scene: without it no damage or heal numbers show
    Ref<GameObject> generalTextPosition;  // scene: anchor of ordinary floating texts
    Ref<GameObject> abilityTextPosition;  // scene: anchor of ability and message texts
    Ref<GameObject> canvas;               // scene: floating texts are placed on it
    bool isPoisoned = false;
    Ref<Traits> traits;
    Ref<Animator> myAnim;
    Ref<Rigidbody> myRb;
    Ref<Image> healthUiBar;  // scene
    Ref<Text> hpText;        // scene
    Ref<Text> nameText;      // scene
    bool isDead = false;
    std::string name;     // scene
    float maxHealth = 0;  // scene: the base that subclasses adjust
    float currentHealth = 0;
    bool hit = false;
    bool ironManFailed = false;
    bool isImmune = false;

    CameraController* GetCamController() const { return camController.Get(); }
    bool IsPoisoned() const { return isPoisoned; }
    bool IsDead() const { return isDead; }
    float MaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }
    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }

    void TakeDamage(float amount);
    void Heal(float amount);
    void HealPercent(float percent);
    void Poison(float poisonDamage, float duration);
    // `dmg`, `msg` and `ability` count as set only when they are 1.
    void ShowFloatingText(std::string_view text, int dmg, int msg, Color color, int textSize, int ability);
    void DynamicBars(Image* mainBar, Text* barText, float currentVariable, float maxVariable);
    float FindPercentage(float cValue, float mValue) const { return cValue / mValue * 100; }

protected:
    Character() = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void SetAnimations();
    virtual void Death();
    // A hit that was not dropped, before the health goes down: a boss's "Hurt" line.
    virtual void Hurt() {}
    // Whether the look shows hits and poison (trigger "Hit", bool "IsPoisoned"):
    // MindBender's own animations show them instead.
    virtual bool ShowsHits() const { return true; }

    void SetName(std::string_view newName);
    static float Map(float value, float inMin, float inMax, float outMin, float outMax) {
        return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
    }

private:
    bool endOfRunTimerSet = false;  // the run ended and the deactivation is timed
    void IronMan();
    void DeActive();
    Routine PoisonTicks(float poisonDamage, float duration);
    // The animator that shows hits, death and poison: the secondary one when there is one.
    Animator* LookAnimator() const;
};
