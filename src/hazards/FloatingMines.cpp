/*
 * Carries a pooled mine from drifting through its blast to waiting for reuse. OnTriggerEnter
 * decides what a contact does, and a blast ends in Disable, which restores armour, scale and
 * damage and turns the collider off. A release therefore has only to clear hasExploded and turn
 * the collider on. Update passes hasExploded to the animator and the scroller. A spell just sets
 * `manipulated`; growth and doubled damage follow in Manipulate over later frames.
 */
#include "hazards/FloatingMines.h"

#include "bosses/Bosses.h"
#include "frontend/AudioController.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/ScrollingObject.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"

void FloatingMines::Awake() {
    Component::Awake();
    gameController = GameController::instance;
    anim = GetComponentInChildren<Animator>(true);
    upgrade = false;
    manipulated = false;
    armourPoints = maxArmourPoints;
    localScale = {1, 1};
    size = 1;
    manipulatedSize = 1.5f;
}

void FloatingMines::Start() {
    Component::Start();
    audio = AudioController::instance;
    if (gameController) camController = gameController->camController;
    scrollingObject = GetComponent<ScrollingObject>();
}

float FloatingMines::Damage() const {
    return damage * (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f);
}

void FloatingMines::Upgrade() {
    upgrade = true;
    damage = damage * 2;
}

void FloatingMines::Downgrade() {
    // Disable can run every frame on a waiting mine, and this guard keeps the damage from being
    // halved each time. A damage of 10 becomes 20 on Upgrade and returns to 10 once.
    if (!upgrade) return;
    upgrade = false;
    damage = damage * 0.5f;
}

void FloatingMines::Update() {
    Component::Update();
    const float w = camController ? camController->cameraSize.x : 0;
    const float x = transform().Position().x;
    // With a half width of 10 this happens left of -15. onScreen still holds the previous frame's
    // answer, already false for a mine that drifted out past -10, so Disable plays no sound.
    if (x < -1.5f * w) Disable();
    onScreen = x <= w && x >= -w;
    if (anim) {
        anim->SetBool(boolName, hasExploded);
        // Not a rule of the mine: lets the template show its armour while it lasts.
        anim->SetInteger("ArmourPoints", armourPoints);
    }
    if (scrollingObject) scrollingObject->stopMotion = hasExploded;
    Manipulate();
}

void FloatingMines::Manipulate() {
    // Once upgraded, the mine skips this method, so the damage doubles only once per manipulation.
    if (!manipulated || upgrade) return;
    // Scale z stays 1: the world is flat, and a zero would break the children's transforms.
    if (size < manipulatedSize) {
        // Growing from 1 to 1.5 at 0.25 a second takes about 2 seconds; until then the mine still
        // deals its base damage.
        size += Time::DeltaTime() * 0.25f;
        transform().SetLocalScale({size, size, 1});
    } else {
        size = manipulatedSize;
        transform().SetLocalScale({1.5f, 1.5f, 1});
        Upgrade();
    }
}

// Must stay repeatable, since Update calls it every frame for a mine past the left edge. Callers
// read Damage() first, because Downgrade takes the doubling away.
void FloatingMines::Disable() {
    if (onScreen && audio) {
        if (isPoison)
            audio->PlayAudioSFX("PoisonExplosion");
        else if (isSpike || isMinion)
            audio->PlayAudioSFX("SpikeExplosion");
    }
    Downgrade();
    manipulated = false;
    size = localScale.x;
    // A mine waiting off screen is disabled every frame: a scale it already has is not
    // set again, so its body and collider are not posed afresh each step.
    const Vector3 rest{localScale.x, localScale.y, 1};
    if (transform().LocalScale() != rest) transform().SetLocalScale(rest);
    armourPoints = maxArmourPoints;
    if (auto* col = OwnCollider()) col->SetEnabled(false);
    hasExploded = true;
}

Collider* FloatingMines::OwnCollider() {
    Collider* c = ownCollider.Get();
    // The cached handle counts only while the collider is alive and still on this object.
    if (!c || c->IsDestroyed() || c->gameObject != gameObject) {
        ownCollider = GetComponent<Collider>();
        c = ownCollider.Get();
    }
    return c;
}

void FloatingMines::CountKill() const {
    if (!gameController || !gameController->player) return;
    if (auto* stats = gameController->player->GetComponent<PlayerStatistics>()) stats->MinionKilled();
}

void FloatingMines::OnTriggerEnter(Collider* col) {
    Component::OnTriggerEnter(col);
    // Exploded, its collider is off; another begin of the step that set it off still arrives.
    if (!col || hasExploded) return;
    const bool spell = col->CompareTag("Spell");
    if (spell) {
        if (!boss) boss = col->GetComponentInParent<Bosses>();
        manipulated = true;
    }

    const bool bullet = col->CompareTag("Bullet");
    const bool bolt = col->CompareTag("LazerBolt");
    if (bullet || bolt) {
        if (bullet) {
            // Each armour point absorbs one hit without a score: with 2 points, two bullets are
            // swallowed and the third sets the mine off.
            if (armourPoints >= 1) {
                if (isSpike && audio) audio->PlayAudioSFX("MineImpact");
                armourPoints -= 1;
                return;
            }
        } else {
            const Projectile* projectile = col->GetComponentInParent<Projectile>();
            if (projectile && projectile->isCritical()) {
                // A critical bolt goes through any armour.
                if (gameController && gameController->player)
                    gameController->player->ShowFloatingText("Critical Hit!", 0, 1, Color::Red(), 20, 1);
                CountKill();
            } else if (armourPoints >= 1) {
                armourPoints -= 1;
                return;
            } else {
                CountKill();
            }
        }
        // This has to come before Disable, which clears `manipulated` and the doubled damage.
        if (manipulated && boss) {
            // The manipulating boss takes the blast it meant for the player.
            if (isSpike || isMinion)
                boss->TakeDamage(Damage());
            else if (isPoison)
                boss->Poison(Damage(), 10);
        }
        if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(points));
        Disable();
    }

    // A spell only marks the mine; skipping the lookup keeps a character above the spell in the
    // hierarchy from setting it off.
    Character* character = spell ? nullptr : col->GetComponentInParent<Character>();
    if (character) {
        // Spike wins when both kinds are set, and a mine of neither kind deals plain damage.
        // Armour plays no part in body contact.
        if (isSpike)
            character->TakeDamage(Damage());
        else if (isPoison)
            character->Poison(Damage(), 10);
        else
            character->TakeDamage(Damage());
        if (col->CompareTag("Player")) CountKill();
        if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(points));
        Disable();
        return;
    }
    // These contacts also bypass the armour and score points, but only a flock bird adds to the
    // player's kill count.
    if (col->CompareTag("Hazard") || col->CompareTag("Flower") || col->CompareTag("Flock")) {
        if (col->CompareTag("Flock")) CountKill();
        if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(points));
        Disable();
    }
}
