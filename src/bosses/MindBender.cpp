/*
 * Each frame Update grows the boss until inPosition is set, then tries the siphon and lets
 * PhaseOne choose between the first phase's spells, Shrink and PhaseTwo, by health and difficulty.
 * The cooldown spells share CastOnCooldown, where isCasting holds them all for a second after a
 * cast, and inTransition silences them during Teleport. secondPhase and secondLife stay set once
 * reached, until ReturnToFight clears them.
 */
#include "bosses/MindBender.h"

#include "bosses/Abilities.h"
#include "bosses/BossController.h"
#include "frontend/AudioController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/ScoreController.h"

void MindBender::Awake() {
    Bosses::Awake();
    abilities = GetComponent<Abilities>();
    retreating = false;
    inPosition = false;
    inTransition = false;
    secondLife = false;
    isCasting = false;
    timeWarpActive = false;
    grow = true;
    transform().SetLocalScale({0, 0, 0});
    const Vector3 p = transform().Position();
    // The spot mirrored across x = 0, taken before the boss moves: from (7, 2) it is (-7, 2).
    teleportLocation = {-p.x, p.y};
}

void MindBender::Start() {
    Bosses::Start();
    EnableCollider(false);
    SetSpellCollider(false);
    SetCooldowns();
    for (GameObject* part : bodyParts)
        if (auto* s = part->GetComponent<SpriteRenderer>()) s->flipX = false;
}

void MindBender::ReturnToFight() {
    // Takes back SecondLife's bonus, 250 to 200, while the flag still tells that it was given.
    // Without this each return after a second life would start with a higher maximum.
    if (secondLife) maxHealth /= 1.25f;
    Bosses::ReturnToFight();
    if (abilities) abilities->EndSpells();
    retreating = teleported = outPortSpawned = inPortSpawned = false;
    inPosition = inTransition = secondPhase = secondLife = timeWarpActive = isCasting = false;
    grow = true;
    growth = 0;
    transform().SetLocalScale({0, 0, 0});
    EnableCollider(false);
    SetSpellCollider(false);
    SetCooldowns();
}

void MindBender::SetCooldowns() {
    if (!abilities) return;
    // The timers count up to the cooldown, so this starts them two thirds of the way: with a
    // cooldown of 15 they begin at 10, and the first cast is due after about 5 s.
    siphonTimer = abilities->SiphonCd() / 1.5f;
    drainAmmoTimer = abilities->AmmoDrainCd() / 1.5f;
    manipulateTimer = abilities->ManipulateCd() / 1.5f;
}

void MindBender::EnableCollider(bool enable) {
    for (GameObject* part : bodyParts) {
        if (auto* c = part->GetComponent<Collider>()) c->SetEnabled(enable);
        if (auto* s = part->GetComponent<SpriteRenderer>()) s->color = enable ? fullColour : halfAlpha;
    }
}

void MindBender::SetSpellCollider(bool enable) {
    if (spellCollider) spellCollider->SetEnabled(enable);
}

float MindBender::HealthPercent() const { return FindPercentage(currentHealth, maxHealth); }

void MindBender::Update() {
    Bosses::Update();
    SetAnimations();
    if ((player && player->IsDead()) || (gameController && gameController->gamePaused) || isDead) return;
    Grow();
    if (!inPosition) return;
    CastSiphonHealth();
    PhaseOne();
}

void MindBender::Grow() {
    if (!grow) return;
    if (growth >= maxGrowth) {
        transform().SetLocalScale({maxGrowth, maxGrowth, 0});
        // Ends growing for this fight; left on, Grow would work against Shrink.
        grow = false;
        inPosition = true;
    } else {
        growth += growthTime * Time::DeltaTime();
        transform().SetLocalScale({growth, growth, 0});
    }
}

Routine MindBender::CastingSpell() {
    isCasting = true;
    co_await Wait(1);
    isCasting = false;
}

// The timing the three spells share: cast once the timer reaches the cooldown, else clear the
// spell's flag and count on; while any spell is being cast, nothing moves.
void MindBender::CastOnCooldown(float& timer, float cooldown, void (Abilities::*cast)(bool), SpellReach reach,
                                const char* sound) {
    // The timers stand still too, so a cast puts the other spells back by its second. The spell's
    // own flag also stays up that long, as cast(false) is not reached.
    if (isCasting) return;
    if (timer >= cooldown) {
        if (reach != SpellReach::Unchanged) SetSpellCollider(reach == SpellReach::On);
        StartRoutine(CastingSpell());
        if (sound && audio) audio->PlayAudioSFX(sound);
        (abilities.Get()->*cast)(true);
        timer = 0;
    } else {
        (abilities.Get()->*cast)(false);
        timer += Time::DeltaTime();
    }
}

void MindBender::CastSiphonHealth() {
    // Unlike the manipulation, this spell goes on in the second phase; retreating stops it while
    // the boss shrinks.
    if (inTransition || retreating || !abilities) return;
    CastOnCooldown(siphonTimer, abilities->SiphonCd(), &Abilities::CastSiphonHealth, SpellReach::Off,
                   "HealthSiphon");
}

void MindBender::CastManipulate() {
    if (inTransition || secondPhase || !abilities) return;
    CastOnCooldown(manipulateTimer, abilities->ManipulateCd(), &Abilities::CastManipulate, SpellReach::On,
                   "Manipulate");
}

void MindBender::CastDrainAmmo() {
    if (inTransition || !abilities) return;
    CastOnCooldown(drainAmmoTimer, abilities->AmmoDrainCd(), &Abilities::CastDrainAmmo, SpellReach::Unchanged,
                   nullptr);
}

void MindBender::PhaseOne() {
    // secondPhase has to be tested as well: SecondLife heals the boss above 20 %, and health alone
    // would send it back to these spells.
    if (HealthPercent() >= 20 && !secondPhase) {
        CastManipulate();
        CastDrainAmmo();
    } else if (gameController && gameController->gameDifficulty < 2) {
        Shrink();
    } else {
        PhaseTwo();
    }
}

void MindBender::Shrink() {
    isImmune = true;
    retreating = true;
    EnableCollider(false);
    // At 0.2 per second, shrinking from 1 to 0.1 takes 4.5 s, and Retreat waits for that.
    if (growth > 0.1f) {
        growth -= 0.2f * Time::DeltaTime();
        transform().SetLocalScale({growth, growth, 0});
    } else {
        growth = 0.1f;
        transform().SetLocalScale({0.1f, 0.1f, 0});
        Retreat();
    }
}

void MindBender::Retreat() {
    // This exit does not pass through Death, so the boss list, the score and the spells are
    // settled here.
    if (BossController::instance) BossController::instance->RemoveFromList();
    if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(pointsToAdd));
    canTalk = false;
    if (abilities) abilities->EndSpells();
    Log::Debug("Boss Retreated");
    gameObject->SetActive(false);
}

void MindBender::PhaseTwo() {
    if (!secondPhase) {
        secondPhase = true;
        Log::Debug("We've entered MindBender Phase 2");
        EnableCollider(true);
        SecondLife();
    }
    if (!teleported) {
        StartRoutine(Teleport());
        return;
    }
    CastTimeWarp();
    DisablePlayerWeapon();
}

void MindBender::SecondLife() {
    if (secondLife) return;
    secondLife = true;
    if (audio) audio->PlayAudioSFX("SecondLife");
    ShowFloatingText("Second Life", 0, 1, Color::Green(), 18, 1);
    // The maximum goes up first so that the heal fills the new one: 200 becomes 250, and 250 is
    // healed.
    maxHealth *= 1.25f;
    Heal(maxHealth);
}

void MindBender::CastTimeWarp() {
    if (timeWarpActive || inTransition || !abilities) return;
    abilities->CastTimeWarp(true);
    timeWarpActive = true;
}

void MindBender::DisablePlayerWeapon() {
    if (abilities) abilities->DisableWeapon();
}

void MindBender::Storm() {
    if (abilities) abilities->CastStorm();
}

Routine MindBender::Teleport() {
    inTransition = true;
    co_await Wait(3);
    // PhaseTwo starts a copy of this routine every frame until teleported is set, and the flags
    // share the work out. The first copy opens the out portal at about 3 s; the second finds it
    // open, waits, and opens the in portal at about 6 s; the third finds both and moves the boss
    // at about 9 s. The two openers stay behind to close their portals.
    if (outPortSpawned) {
        co_await Wait(3);
    } else {
        if (audio) audio->PlayAudioSFX("Teleports");
        const Ref<GameObject> portal = Instantiate(outPortal, transform().Position(), 0);
        outPortSpawned = true;
        co_await Wait(6);
        if (auto* a = portal ? portal->GetComponentInChildren<Animator>() : nullptr)
            a->SetBool("ClosePortal", true);
        co_await Wait(3);
    }
    if (inPortSpawned) {
        co_await Wait(3);
    } else {
        if (audio) audio->PlayAudioSFX("Teleports");
        const Ref<GameObject> portal = Instantiate(inPortal, {teleportLocation.x, teleportLocation.y, 0}, 0);
        inPortSpawned = true;
        co_await Wait(6);
        if (auto* a = portal ? portal->GetComponentInChildren<Animator>() : nullptr)
            a->SetBool("ClosePortal", true);
        co_await Wait(3);
    }
    // Later copies still arrive here; teleported keeps them from moving the boss again, and a boss
    // killed on the way stays where it died.
    if (!isDead && !teleported) {
        if (audio) audio->PlayAudioSFX("Ported");
        transform().SetPosition({teleportLocation.x, teleportLocation.y, transform().Position().z});
        FacePlayer();
    }
    inTransition = false;
    teleported = true;
}

void MindBender::FacePlayer() {
    const bool playerToTheRight = player && player->transform().Position().x > transform().Position().x;
    for (GameObject* part : bodyParts)
        if (auto* s = part->GetComponent<SpriteRenderer>()) s->flipX = playerToTheRight;
}

void MindBender::SetAnimations() { Bosses::SetAnimations(); }

void MindBender::Death() {
    Bosses::Death();
    // PhaseTwo disarms the player frame after frame, but Update stops at isDead, so the weapon
    // stays usable once it is freed here.
    if (player && player->lazerGun) player->lazerGun->weaponDisabled = false;
    // The warp was its spell: the world goes back to its own pace with it.
    if (abilities) abilities->EndSpells();
}
