#pragma once
#include <string>

#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/ObjectPooler.h"
#include "game/PlayMode.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

// A boss as the hazards see one: a character with a boss's base and a body.
class TestBoss : public Bosses {};

// The real play scene, with helpers to put hazards where a test needs them. The pilot
// weighs nothing unless a test says so, so the player hangs still at its start point
// (-2.66, 0) instead of falling out of the screen.
class HazardFixture : public SceneFixture {
protected:
    void StartRun(int difficulty, float playerWeight = 0) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetFloat(StoredKeys::PlayerWeight, playerWeight);
        Load("MainNewSet");
    }
    // Runs until play begins (the start countdown is over).
    void UntilPlay() {
        ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    }
    void Play(int difficulty, float playerWeight = 0) {
        StartRun(difficulty, playerWeight);
        UntilPlay();
    }

    // Stops the stage flow's releases and puts away what it has released, so that only
    // what a test places is in the sky.
    void QuietSky() {
        Flow().SetEnabled(false);
        for (const char* tag : {"FloatingMines", "FlyingBomb", "SnotMan", "Birds", "AirDrop", "Flock"})
            if (const auto* objects = ObjectPooler::instance->PoolObjects(tag))
                for (GameObject* o : *objects) o->SetActive(false);
    }

    GameController& Game() { return *GameController::instance; }
    Player& Pilot() { return *Game().player; }
    PlayMode& Flow() { return *engine->FindObjectOfType<PlayMode>(true); }
    Vector3 PilotAt() { return Pilot().transform().Position(); }

    // A copy of a template at `at`, awake at once.
    GameObject* Spawn(const Prefab& prefab, Vector3 at) {
        GameObject* o = engine->Instantiate(prefab, at);
        engine->Commit();
        return o;
    }

    // A boss at `at` with `health`: a box the size of a small boss.
    TestBoss* MakeBoss(Vector3 at, float health = 1000) {
        TestBoss* boss = nullptr;
        engine->Build([&] {
            GameObject* o = engine->CreateObject("TestBoss");
            o->SetTag("Boss");
            o->transform.SetPosition(at);
            o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
            o->AddComponent<BoxCollider>()->size = {2, 2};
            boss = o->AddComponent<TestBoss>();
            boss->name = "TestBoss";
            boss->maxHealth = health;
        });
        return boss;
    }

    // Something with a collider and a tag, standing at `at` (a bolt, a boss bullet, a spell).
    GameObject* MakeTouch(const char* tag, Vector3 at, float radius = 0.2f) {
        GameObject* o = nullptr;
        engine->Build([&] {
            o = engine->CreateObject(tag);
            o->SetTag(tag);
            o->transform.SetPosition(at);
            o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
            o->AddComponent<CircleCollider>()->radius = radius;
        });
        return o;
    }

    float Multiplier() { return GameSettings::instance->damageMultiplyer; }

    // A floating text on the HUD reading `text`, as the player would see it.
    bool FloatingTextShown(std::string_view text) {
        GameObject* canvas = Pilot().canvas.Get();
        if (!canvas) return false;
        for (GameObject* child : canvas->Children())
            if (auto* t = child->GetComponent<Text>();
                t && child->Name() == "FloatingText" && t->text == text)
                return true;
        return false;
    }

    // How many times a one-shot of `clip` was asked for since the last ClearSounds.
    int SoundCount(std::string_view clip) {
        int n = 0;
        if (HeadlessAudioBackend* audio = engine->Audio().Headless())
            for (const AudioEvent& e : audio->Events())
                if (e.action == AudioAction::PlayOneShot && e.clip == clip) ++n;
        return n;
    }
    void ClearSounds() {
        if (HeadlessAudioBackend* audio = engine->Audio().Headless()) audio->ClearEvents();
    }
};
