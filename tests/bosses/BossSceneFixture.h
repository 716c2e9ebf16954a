#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioBackend.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

// One boss on the real play scene with a quiet sky: the stage flow is off (no hazards
// but those a test places), the player hangs where it is put and is immune unless a
// test says otherwise, and the named boss is brought in as the stage flow would.
class BossSceneFixture : public SceneFixture {
protected:
    void Begin(std::string_view name, int difficulty = 1) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        settings->SetFloat(StoredKeys::PlayerWeight, 0);
        Load("MainNewSet");
        if (PlayMode* flow = engine->FindObjectOfType<PlayMode>(true)) flow->SetEnabled(false);
        auto& list = BossController::instance->bossList;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Ref<Bosses>& b) { return b && b->gameObject->Name() == name; });
        ASSERT_NE(it, list.end()) << name;
        std::rotate(list.begin(), it, list.end());
        ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
        Hero().isImmune = true;
        BossController::instance->SpawnBoss();
        Frames(1);
        ASSERT_NE(BossController::instance->CurrentBoss(), nullptr);
    }
    template <class T>
    T& Boss() {
        return *BossController::instance->CurrentBoss()->GetComponent<T>();
    }
    GameController& Game() { return *GameController::instance; }
    Player& Hero() { return *Game().player; }
    void PutHero(float y) {
        Vector3 at = Hero().transform().Position();
        at.y = y;
        Hero().transform().SetPosition(at);
    }
    int SoundCount(std::string_view clip) {
        int n = 0;
        if (HeadlessAudioBackend* audio = engine->Audio().Headless())
            for (const AudioEvent& e : audio->Events())
                if (e.action == AudioAction::PlayOneShot && e.clip == clip) ++n;
        return n;
    }
    double Now() const { return Time::TimeExact(); }
};
