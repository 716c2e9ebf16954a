#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/BigBird.h"
#include "bosses/BossController.h"
#include "bosses/CorkScrew.h"
#include "bosses/TRex.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Prefs.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

// The play scene with a programmatic pilot: it plays through the real controls only
// (taps in the open sky to climb, taps on the fire button to shoot), reading the
// game's state the way a sharp-eyed player reads the screen. It holds a height of its
// choosing, shoots whenever the gun is loaded and a boss is in line, dodges mines and
// bombs coming at it, dodges Rolf's charge once he locks on, and rams the TRex's head
// between bites.
class BossFightFixture : public SceneFixture {
protected:
    static constexpr Vector2 kSky{640, 360};
    static constexpr Vector2 kFireButton{1181, 621};

    void StartRun(int difficulty) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
    }
    // The same run with a campaign of only Miss Hazel, Rolf and TRex, the bosses this
    // pilot knows how to fight; TRex is then the final boss. Set before the first frame,
    // when the sequencing picks its final boss.
    void StartThreeBossRun(int difficulty) {
        StartRun(difficulty);
        Sequencing().bossList = {&Boss<BigBird>(), &Boss<CorkScrew>(), &Boss<TRex>()};
    }
    GameController& Game() { return *GameController::instance; }
    BossController& Sequencing() { return *BossController::instance; }
    PlayMode& Flow() { return *engine->FindObjectOfType<PlayMode>(true); }
    Player& Pilot() { return *Game().player; }
    void UntilPlay() {
        ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    }

    // A boss of the scene by its kind, waiting or in play.
    template <class T>
    T& Boss() {
        return *engine->FindObjectOfType<T>(true);
    }
    // Starts a run with the player in play and untouchable, so a test sees the boss alone.
    void Ready(int difficulty) {
        StartRun(difficulty);
        UntilPlay();
        Pilot().isImmune = true;
    }
    // Brings `boss` in now, as the stage flow would, and runs its first frame.
    template <class T>
    T& Bring() {
        T& boss = Boss<T>();
        Sequencing().bossList.insert(Sequencing().bossList.begin(), Ref<::Bosses>(&boss));
        Sequencing().SpawnBoss();
        Frames(1);
        return boss;
    }
    // Sets the boss's health to `percent` of its maximum and runs a frame.
    void HealthAt(::Bosses& boss, float percent) {
        boss.SetCurrentHealth(boss.MaxHealth() * percent / 100);
        Frames(1);
    }
    // A killing blow, even while the boss would be immune.
    static void Kill(Character& boss) {
        boss.isImmune = false;
        boss.TakeDamage(boss.CurrentHealth() + 1);
    }
    // How many items the boss dropped, by its own count.
    static int Dropped(const ::Bosses& boss) {
        return boss.healthPotsDropped + boss.ammoPotsDropped + (boss.rareLootDropped ? 1 : 0);
    }

    // One frame of the pilot's play.
    void Fly() {
        Player& p = Pilot();
        if (p.IsDead() || Game().sceneComplete) {
            Frames(1);
            return;
        }
        const Vector3 at = p.transform().Position();
        const float vy = p.GetComponent<Rigidbody>()->Velocity().y;
        bool shoot = false;
        float target = Aim(at, shoot);
        target = Dodge(at, target);
        const float h = Game().camController->cameraSize.y;
        target = std::clamp(target, -h + 1.6f, h - 2.2f);
        if (p.CurrentHealth() < 60 && Potion()) return;
        if (at.y < target - 0.3f && vy < 0.2f) {
            FrameWithTap(kSky);
        } else if (shoot && Gun().Ammo() > 0 && std::fabs(at.y + kMuzzle - aimY) < 0.55f) {
            FrameWithTap(kFireButton);
        } else {
            Frames(1);
        }
    }
    // Flies until `done` holds or `limitSeconds` pass; true when it held.
    bool FlyUntil(const std::function<bool()>& done, double limitSeconds) {
        const int limit = static_cast<int>(limitSeconds / kFrame + 0.5);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }
    LazerGun& Gun() { return *Pilot().GetComponent<LazerGun>(); }
    // Drinks a health potion from the slots when there is one: a tap on its slot.
    bool Potion() {
        Inventory* bag = Inventory::instance;
        if (!bag) return false;
        for (std::size_t i = 0; i < bag->inventorySlot.size(); ++i) {
            const InventSlot* slot = bag->inventorySlot[i].Get();
            if (!slot || !slot->slotItem || slot->slotItem->name != "HealthPotion") continue;
            FrameWithTap({143 + 96.0f * static_cast<float>(i), 658});
            return true;
        }
        return false;
    }

    float aimY = 0;  // the height the pilot wants its bolts at
    float home = 0;  // where it waits when nothing calls for a height

private:
    static constexpr float kMuzzle = 0.14f;  // bolts leave this far above the pilot's centre

    float Aim(Vector3 at, bool& shoot) {
        aimY = -100;
        Bosses* boss = Sequencing().CurrentBoss();
        if (!boss || boss->IsDead() || !boss->gameObject->ActiveInHierarchy()) return home;
        const Vector3 b = boss->transform().Position();
        if (auto* bird = boss->GetComponent<BigBird>()) {
            if (bird->inTransition) return home;
            aimY = b.y - 0.2f * boss->transform().LocalScale().y;
            shoot = true;
            return aimY - kMuzzle;
        }
        if (auto* rolf = boss->GetComponent<CorkScrew>()) {
            // Flying back past the pilot he is open: aim at the middle of his body, under the drill.
            const float w = Game().camController->cameraSize.x;
            const bool tracking = rolf->BossReturning() && b.x >= w;
            const bool passed = rolf->BossReturning() && b.x > at.x + 4.5f;
            if (passed && !tracking) {
                aimY = b.y - 0.6f;
                shoot = true;
                return aimY - kMuzzle;
            }
            // Waiting off-screen he copies the pilot's height: wait at home for him to lock.
            if (tracking) return home;
            // Charging, or coming back towards the pilot: keep out of his lane.
            if (std::fabs(b.y - at.y) < 2.6f) {
                const float h = Game().camController->cameraSize.y;
                return b.y + (b.y < h - 4.5f ? 3.2f : -3.2f);
            }
            return at.y;
        }
        if (auto* rex = boss->GetComponent<TRex>()) {
            const float headTop = b.y + 2.05f;
            if (!rex->inPosition) return headTop + 3;
            // Stay up over a bite; otherwise drop onto the head and let it bounce us.
            if (rex->IsAttacking() || rex->timeBetweenAttack < 0.45f) return headTop + 2.6f;
            return headTop + 0.5f;
        }
        return home;
    }

    // Mines and bombs ahead, birds from behind and a storm strike's warning push its height away.
    float Dodge(Vector3 at, float target) {
        auto away = [&](const char* tag, float behind, float ahead) {
            hazards.clear();
            engine->FindAllWithTag(tag, hazards);
            for (GameObject* o : hazards) {
                const Vector3 m = o->transform.Position();
                if (m.x < at.x - behind || m.x > at.x + ahead) continue;
                const Collider* c = o->GetComponentInChildren<Collider>();
                if (!c || !c->Enabled()) continue;
                // Which way is decided by where the pilot is now, so a late dodge does not cross the mine.
                if (std::fabs(m.y - target) < 2.0f) target = m.y + (at.y >= m.y ? 2.3f : -2.3f);
            }
        };
        away("Hazard", 0.8f, 8.0f);
        away("Bird", 6.0f, 0.8f);
        if (GameObject* strike = GameObject::Find("StormStrike")) {
            const float y = strike->transform.Position().y;
            if (std::fabs(y - target) < 1.7f) target = y + (target >= y ? 2.0f : -2.0f);
        }
        return target;
    }
    std::vector<GameObject*> hazards;
};
