/*
 * Carries a character's health from spawn to deactivation: hits, healing and poison change
 * currentHealth, while Update eases the bar towards it and passes the poison state to the
 * animator. Poison ticks go through TakeDamage, so its immunity, pause and end-of-run checks cover
 * them too. A hit that empties the health ends in Death unless the traits still hold cheat death.
 * Floating texts are copied from a template and placed in canvas units.
 */
#include "player/Character.h"

#include <cstdio>

#include "frontend/AudioController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/FloatingText.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "player/WholeNumber.h"
#include "progression/StoredKeys.h"

void Character::Awake() {
    Component::Awake();
    traits = GetComponent<Traits>();
    myAnim = GetComponentInChildren<Animator>();
    myRb = GetComponent<Rigidbody>();
    isImmune = false;
    isPoisoned = false;
    // Health starts from the maxHealth of this moment; a later SetMaxHealth leaves currentHealth
    // as it is.
    currentHealth = maxHealth;
}

void Character::Start() {
    Component::Start();
    audio = AudioController::instance;
    gameController = GameController::instance;
}

void Character::Update() {
    Component::Update();
    DynamicBars(healthUiBar.Get(), hpText.Get(), currentHealth, maxHealth);
    SetAnimations();
    if (gameController && gameController->sceneComplete) {
        isImmune = true;
        // One timer: the first one asked for is the one that ends the character.
        if (!endOfRunTimerSet) Invoke([this] { DeActive(); }, 15);
        endOfRunTimerSet = true;
    }
}

void Character::TakeDamage(float amount) {
    if (isImmune || isDead) return;
    if (gameController && (gameController->sceneComplete || gameController->gamePaused)) return;

    if (ShowsHits()) {
        if (multiplyAnimations && secondaryAnimator) secondaryAnimator->SetTrigger("Hit");
        if (myAnim) myAnim->SetTrigger("Hit");
    }
    Hurt();
    currentHealth -= amount;
    if (floatingTextPrefab) {
        char buf[32];
        ShowFloatingText(WholeNumber(buf, amount), 1, 0, Color::Red(), 18, 0);
    }

    if (traits) {
        if (!gameController || !gameController->finalBoss) {
            hit = true;
            IronMan();
        }
        // The test is on the percentage left and is strict: with a threshold of 30, 29 of 100
        // health triggers second wind and 30 does not. It runs on each hit for as long as the
        // secondWind flag stays set.
        if (currentHealth / maxHealth * 100 < static_cast<float>(traits->secondWindThreshold) &&
            traits->secondWind) {
            traits->ActivateSecondWind();
            ShowFloatingText("Second Wind", 0, 1, Color::Yellow(), 18, 1);
        }
        // Cheat death comes before Death, so the character stands at 0 health with isDead still
        // false and no deactivation timed.
        if (currentHealth <= 0 && traits->cheatDeath) {
            traits->CheatDeathPanel();
            currentHealth = 0;
            return;
        }
    }
    if (currentHealth <= 0) Death();
}

void Character::IronMan() {
    if (ironManFailed) return;
    Prefs::SetInt(StoredKeys::IronManEasy, 0);
    Prefs::SetInt(StoredKeys::IronManNormal, 0);
    Prefs::SetInt(StoredKeys::IronManHard, 0);
    ironManFailed = true;
}

void Character::Heal(float amount) {
    if (currentHealth == maxHealth) return;
    // Trimmed first so that the floating number shows what was really gained: at 95 of 100, a heal
    // of 20 shows 5.
    if (currentHealth + amount > maxHealth) amount = maxHealth - currentHealth;
    currentHealth += amount;
    if (GetComponent<Player>() && healthAnim) healthAnim->SetTrigger("HealthIncrease");
    if (floatingTextPrefab) {
        char buf[32];
        ShowFloatingText(WholeNumber(buf, amount), 0, 0, Color::White(), 18, 0);
    }
    if (currentHealth > maxHealth) currentHealth = maxHealth;
}

void Character::HealPercent(float percent) { Heal(maxHealth * percent / 100); }

void Character::Poison(float poisonDamage, float duration) {
    ShowFloatingText("Poisoned", 0, 1, Color::Green(), 18, 0);
    StartRoutine(PoisonTicks(poisonDamage, duration));
}

Routine Character::PoisonTicks(float poisonDamage, float duration) {
    // The first tick comes before the first wait, so a duration of 3 ticks at 0, 1 and 2 seconds,
    // and 2.5 also gives three ticks. The flag is raised on each tick because a shorter poison
    // running alongside lowers it when it ends.
    while (duration > 0) {
        isPoisoned = true;
        float tick = poisonDamage;
        if (traits) tick -= traits->PoisonResistant(poisonDamage);
        TakeDamage(tick);
        co_await Wait(1);
        duration -= 1;
    }
    isPoisoned = false;
}

// Once isDead is set, TakeDamage drops later hits, those of a running poison included. The object
// stays active for 5 more seconds, which leaves the animation time to show.
void Character::Death() {
    currentHealth = 0;
    if (Animator* a = LookAnimator()) a->SetTrigger("Death");
    isDead = true;
    Invoke([this] { DeActive(); }, 5);
}

void Character::SetAnimations() {
    if (!ShowsHits()) return;
    if (Animator* a = LookAnimator()) a->SetBool("IsPoisoned", isPoisoned);
}

void Character::DeActive() { gameObject->SetActive(false); }

void Character::SetName(std::string_view newName) {
    if (nameText) nameText->SetText(newName);
}

void Character::DynamicBars(Image* mainBar, Text* barText, float currentVariable, float maxVariable) {
    if (!mainBar) return;
    const float target = maxVariable != 0 ? currentVariable / maxVariable : 0;
    if (mainBar->fillAmount == target) return;
    // Each frame closes a share of the remaining gap, 3% for a 0.02 second frame, so the bar slows
    // as it nears the target. The text below shows the target itself, not the moving fill.
    mainBar->fillAmount = Mathf::Lerp(mainBar->fillAmount, target, Time::DeltaTime() * 1.5f);
    if (!barText) return;
    char buf[32];
    const std::string_view number = WholeNumber(buf, target * 100);
    char line[40];
    const int n = std::snprintf(line, sizeof line, "%.*s %%", static_cast<int>(number.size()), number.data());
    barText->SetText({line, n > 0 ? static_cast<std::size_t>(n) : 0});
}

void Character::ShowFloatingText(std::string_view text, int dmg, int msg, Color color, int textSize,
                                 int ability) {
    if (!floatingTextPrefab) {
        Log::Write("No floating text template on " + gameObject->Name());
        return;
    }
    GameObject* parent = canvas.Get();
    GameObject* copy = Instantiate(floatingTextPrefab, {}, 0, parent);
    // Without the chosen anchor the text appears at the character's own position.
    const Ref<GameObject>& anchor = ability == 1 ? abilityTextPosition : generalTextPosition;
    const Vector3 world = anchor ? anchor->transform.Position() : transform().Position();
    Vector2 at{};
    if (Camera* cam = Camera::Main()) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        at = {screen.x, screen.y};
    }
    // Screen pixels become canvas units, which is what a widget's position is in.
    if (Canvas* c = parent ? parent->GetComponent<Canvas>() : nullptr) at = c->ScreenToCanvas(at);
    copy->transform.SetLocalPosition({at.x, at.y, 0});
    if (auto* floating = copy->GetComponent<FloatingText>())
        floating->SetText(text, dmg, msg, color, textSize);
}

// Null when multiplyAnimations is set without a secondary animator: myAnim is no fallback then, so
// callers test the result.
Animator* Character::LookAnimator() const {
    return multiplyAnimations ? secondaryAnimator.Get() : myAnim.Get();
}
