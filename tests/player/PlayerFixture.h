#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/FloatingText.h"
#include "player/LazerGun.h"
#include "player/PersistantData.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Traits.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

// The real play scene with a quiet sky: the stage flow is switched off before it
// starts, so no hazard, cloud or flower touches the player and only the player's own
// rules change its health.
class PlayerFixture : public SceneFixture {
protected:
    // Stat points as the home page would hand them over, before the scene loads.
    void SpendPoints(int health, int damage, int critical, int luck, int hit) {
        engine->Build([&] {
            GameObject* o = engine->CreateObject("PersistantData");
            o->AddComponent<PersistantData>()->StatStick(0, health, damage, critical, luck, hit);
        });
    }
    // The player hangs where it is instead of falling (no gravity while flying).
    void Weightless() { settings->SetFloat(StoredKeys::PlayerWeight, 0); }
    void StartRun(int difficulty = 1, bool quietSky = true) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        if (quietSky)
            if (PlayMode* flow = engine->FindObjectOfType<PlayMode>(true)) flow->SetEnabled(false);
    }
    // Runs until the countdown is over and play begins.
    void UntilPlay() {
        ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    }
    void Play(int difficulty = 1) {
        StartRun(difficulty);
        UntilPlay();
    }

    GameController& Game() { return *GameController::instance; }
    Player& Hero() { return *Game().player; }
    PlayerController& Flight() { return *Hero().GetComponent<PlayerController>(); }
    LazerGun& Gun() { return *Hero().GetComponent<LazerGun>(); }
    Traits& Trait() { return *Hero().GetComponent<Traits>(); }
    PlayerStatistics& Stats() { return *Hero().GetComponent<PlayerStatistics>(); }
    Rigidbody& Body() { return *Hero().GetComponent<Rigidbody>(); }
    float Y() { return Hero().transform().Position().y; }

    // Presses a widget by its object's name, as the click would.
    bool Press(const char* widget) {
        GameObject* o = engine->Find(widget);
        Button* button = o ? o->GetComponent<Button>() : nullptr;
        return button && button->Click();
    }
    // The floating texts on screen now, oldest first.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> out;
        if (GameObject* canvas = engine->Find("Canvas"))
            for (GameObject* child : canvas->Children())
                if (auto* f = child->GetComponent<FloatingText>(); f && !child->IsDestroyed() && f->txt)
                    out.push_back(f->txt->text);
        return out;
    }
    bool Shows(const std::string& text) {
        for (const std::string& t : FloatingTexts())
            if (t == text) return true;
        return false;
    }
    int SoundsPlayed(std::string_view clip) {
        int n = 0;
        if (HeadlessAudioBackend* audio = engine->Audio().Headless())
            for (const AudioEvent& e : audio->Events())
                if (e.clip == clip) ++n;
        return n;
    }
    // A boss of class T standing at `at`: a box with a kinematic body, tagged "Boss".
    template <class T>
    T* PlaceBoss(Vector3 at, Vector2 size = {2, 30}, float health = 1000) {
        T* boss = nullptr;
        engine->Build([&] {
            GameObject* o = engine->CreateObject("TestBoss");
            o->SetTag("Boss");
            o->transform.SetPosition(at);
            o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
            o->AddComponent<BoxCollider>()->size = size;
            boss = o->AddComponent<T>();
            boss->maxHealth = health;
        });
        return boss;
    }
    // A plain collider with a tag, standing at `at`.
    GameObject* PlaceThing(const char* tag, Vector3 at, Vector2 size = {1, 1}) {
        GameObject* o = nullptr;
        engine->Build([&] {
            o = engine->CreateObject(tag);
            o->SetTag(tag);
            o->transform.SetPosition(at);
            o->AddComponent<BoxCollider>()->size = size;
        });
        return o;
    }
    int Bolts() {
        std::vector<GameObject*> bolts;
        engine->FindAllWithTag("LazerBolt", bolts);
        return static_cast<int>(bolts.size());
    }
};
