#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "scenes/Scenes.h"

// Plays the game's real scenes headless: a fresh engine, an in-memory settings store,
// scripted ads that finish, a fixed frame time (1/60 s) and a fixed seed.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
        Random::Seed(20261223);
        // Files the scenes write (the save folder) go to the test's temporary folder.
        DataFolder::SetOverride(::testing::TempDir() + "skybolt-scene-data");
        RegisterScenes();
        settings = std::make_unique<SettingsStore>();
        settings->OpenInMemory();
        AdService::SetCurrent(&ads);
        engine = std::make_unique<StandardEngine>();
        engine->SetSettings(settings.get());
    }
    void TearDown() override {
        engine.reset();
        AdService::SetCurrent(nullptr);
        Time::SetTimeScale(1);
        DataFolder::SetOverride("");
        Log::StopCapture();
        Log::SetEcho(true);
    }

    // Loads a scene by name, as the program does at start.
    void Load(const std::string& scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Runs frames until `done` holds or `limitSeconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds) {
        const int limit = static_cast<int>(limitSeconds / kFrame + 0.5);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine->RunFrame(kFrame);
        }
        return done();
    }
    // One frame with a tap at a screen pixel, as a finger would make it.
    void FrameWithTap(Vector2 screen = {640, 360}) {
        struct OneTap : EventSource {
            Vector2 at;
            void Poll(InputSystem& in) override {
                in.PressPointer(at);
                in.ReleasePointer(at);
            }
        } tap;
        tap.at = screen;
        engine->AddEventSource(&tap);
        engine->RunFrame(kFrame);
        engine->RemoveEventSource(&tap);
    }

    // One frame with `key` pressed.
    void FrameWithKey(Key key) {
        struct OneKey : EventSource {
            Key key;
            void Poll(InputSystem& in) override { in.PressKey(key); }
        } press;
        press.key = key;
        engine->AddEventSource(&press);
        engine->RunFrame(kFrame);
        engine->RemoveEventSource(&press);
    }

    // One frame with whatever `feed` puts into the input: keys, pad buttons, window events.
    void FrameWith(const std::function<void(InputSystem&)>& feed) {
        struct Feed : EventSource {
            const std::function<void(InputSystem&)>* feed;
            void Poll(InputSystem& in) override { (*feed)(in); }
        } source;
        source.feed = &feed;
        engine->AddEventSource(&source);
        engine->RunFrame(kFrame);
        engine->RemoveEventSource(&source);
    }
    void FrameWithPad(PadButton button) {
        FrameWith([button](InputSystem& in) { in.PressPad(button); });
    }

    std::unique_ptr<SettingsStore> settings;
    ScriptedAdProvider ads{ScriptedAdProvider::Mode::Finish};
    std::unique_ptr<StandardEngine> engine;
};
