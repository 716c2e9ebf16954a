/*
 * Gives audio tests an engine whose backend requests can be read back as text. SetUp points the
 * audio system at an empty folder of the test's own, so a clip has to be written there before
 * LoadClip can find it by name, without the .wav ending. Sources send their requests to the
 * headless backend, and Describe turns its recorded events into lines to compare.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "support/EngineFixture.h"

// An engine with the headless audio backend and a private clip folder holding
// silent WAV clips of known lengths.
class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterized test has slashes in its suite and test names, so this can be a nested
        // path; create_directories makes the levels in between. Clearing the folder first drops
        // clips left by an interrupted run.
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("skybolt-audio-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Audio().SetClipFolder(folder.string());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    AudioSystem& Audio() { return engine->Audio(); }

    // Half a second's "Beep" and two seconds' "Long", written and loaded.
    void LoadBeepAndLong() {
        WriteWav("Beep", 0.5);
        WriteWav("Long", 2.0);
        beep = Audio().LoadClip("Beep");
        longClip = Audio().LoadClip("Long");
        // A failed ASSERT leaves only this function, but when SetUp is the caller GoogleTest then
        // skips the test body, so no test runs with a null clip.
        ASSERT_TRUE(beep && longClip);
    }
    AudioClip* beep = nullptr;
    AudioClip* longClip = nullptr;

    // "music Play Beep loop 0.50": source, action, clip, loop, volume.
    static std::vector<std::string> Describe(const std::vector<AudioEvent>& events) {
        // In the order of AudioAction.
        static const char* const names[] = {"Play", "PlayOneShot", "Pause", "UnPause",
                                            "Stop", "StopClip",    "Volume"};
        std::vector<std::string> out;
        for (const AudioEvent& e : events) {
            char volume[16];
            std::snprintf(volume, sizeof volume, "%.2f", e.volume);
            // The action's number is the index, so a new AudioAction needs its name at the same
            // place in the table.
            std::string line = std::string(e.sourceName) + " " + names[static_cast<int>(e.action)];
            if (!e.clip.empty()) line += " " + std::string(e.clip);
            if (e.loop) line += " loop";
            out.push_back(line + " " + volume);
        }
        return out;
    }
    // Valid only while the headless backend is in use: Headless() is null once a real device has
    // taken over.
    HeadlessAudioBackend& Record() { return *Audio().Headless(); }

    // A 16-bit mono clip of silence, `seconds` long, in the clip folder.
    void WriteWav(const std::string& name, double seconds, std::uint32_t rate = 22050) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025 frames, hence
        // 22050 data bytes at two bytes a frame.
        const auto frames = static_cast<std::uint32_t>(seconds * rate + 0.5);
        const std::uint32_t dataBytes = frames * 2;
        std::ofstream out(folder / (name + ".wav"), std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        const std::vector<char> silence(dataBytes, 0);
        out.write(silence.data(), silence.size());
    }
    void WriteFile(const std::string& fileName, const std::string& bytes) {
        std::ofstream(folder / fileName, std::ios::binary) << bytes;
    }

    AudioSource* MakeSource(const char* name) {
        AudioSource* source = nullptr;
        engine->Build([&] { source = Make(name)->AddComponent<AudioSource>(); });
        return source;
    }

    std::filesystem::path folder;
};
