#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioFixture.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlAudioOpening.h"
#include "platform/core/Assets.h"

namespace {
// Chooses SDL's audio driver for one test and puts the old choice back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous)
            setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous;
};

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

class SdlAudioTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Real game clips: one Ogg loop and one WAV effect, so both decoders are used.
        Audio().SetClipFolder(Assets::BuildTreeFolder() + std::string("/sounds"));
    }
};

// SDL's dummy driver mixes into nothing, so the SDL path runs where there is no sound card.
TEST_F(SdlAudioTest, TheMixerPlaysPausesAndStopsOnTheDummyDriver) {
    AudioDriver driver("dummy");
    // A source and clip made before the switch carry over to the mixer.
    AudioSource* music = MakeSource("music");
    AudioClip* theme = Audio().LoadClip("ThemeSoundTrack");
    ASSERT_NE(theme, nullptr);
    const float headerLength = theme->Length();

    ASSERT_TRUE(SdlAudioBackend::Install(Audio()))
        << (Log::Captured().empty() ? "" : Log::Captured().front());
    EXPECT_TRUE(Audio().OnDevice());
    EXPECT_EQ(Audio().Headless(), nullptr);
    // The mixer's decoded length agrees with the one read from the Ogg headers.
    EXPECT_NEAR(theme->Length(), headerLength, 1e-3);

    music->SetClip(theme);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    music->Pause();
    EXPECT_FALSE(music->IsPlaying());
    music->UnPause();
    EXPECT_TRUE(music->IsPlaying());
    music->SetMute(true);
    music->SetMute(false);

    // More one-shots than the mixer has channels: the oldest give way, nothing breaks.
    AudioSource* sfx = MakeSource("sfx");
    const std::size_t heapBefore = HeapInUse();
    AudioClip* lazer = Audio().LoadClip("Lazer");
    ASSERT_NE(lazer, nullptr);
    EXPECT_GT(lazer->Length(), 0.0f);
    // A 22 kHz mono clip decoded for a 44.1 kHz stereo mixer holds its samples, not the
    // converter's working room around them.
    const double samples = lazer->Length() * 44100 * 2 * 2;
    EXPECT_LE(static_cast<double>(HeapInUse() - heapBefore), samples * 1.25 + 16384);
    for (int i = 0; i < 100; ++i) sfx->PlayOneShot(lazer, 0.5f);
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_TRUE(music->IsPlaying()) << "one-shots must not take the music's channel";
    Frames(3);

    music->Stop();
    sfx->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
}

TEST_F(SdlAudioTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneLogLine) {
    AudioDriver driver("no-such-driver");
    EXPECT_FALSE(SdlAudioBackend::Install(Audio()));
    // One line for the player; why, as a detail for the log file and --verbose.
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[0], "no sound device, playing silent");
    EXPECT_EQ(Log::Captured()[1].rfind("Audio: ", 0), 0u) << Log::Captured()[1];
    EXPECT_FALSE(Audio().OnDevice());
    ASSERT_NE(Audio().Headless(), nullptr);

    // The silent backend still keeps time, so the game sees clips end as they would.
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(Audio().LoadClip("Lazer"));
    sfx->Play();
    EXPECT_TRUE(sfx->IsPlaying());
    Seconds(1.0);
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_EQ(Log::Captured().size(), 2u) << "nothing more";
}
// The window's way: the device opens on its own thread while frames run on the stand-in,
// and the music the first frame asked for starts on the device once a frame finds it open.
TEST_F(SdlAudioTest, TheDeviceOpensOnAThreadAndTheFirstFramesMusicCarriesOver) {
    AudioDriver driver("dummy");
    AudioSource* music = MakeSource("music");
    AudioClip* theme = Audio().LoadClip("ThemeSoundTrack");
    ASSERT_NE(theme, nullptr);
    const float headerLength = theme->Length();
    music->SetClip(theme);
    music->SetLoop(true);
    music->Play();

    Audio().OpenDevice(std::make_unique<SdlAudioOpening>(Audio().ClipFolder()));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Audio().OnDevice() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(Audio().OnDevice()) << (Log::Captured().empty() ? "" : Log::Captured().front());
    // Decoded on the thread, and the same clip as the headers said.
    EXPECT_NEAR(theme->Length(), headerLength, 1e-3);
    EXPECT_TRUE(music->IsPlaying());
    AudioClip* lazer = Audio().LoadClip("Lazer");
    ASSERT_NE(lazer, nullptr);
    EXPECT_GT(lazer->Length(), 0.0f);
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
    engine.reset();  // the device closes while the driver is still the one chosen
}

TEST_F(SdlAudioTest, AFailedOpeningOnItsThreadIsOneLogLineAndSilence) {
    AudioDriver driver("no-such-driver");
    Audio().OpenDevice(std::make_unique<SdlAudioOpening>(Audio().ClipFolder()));
    Audio().SettleDevice();
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[0], "no sound device, playing silent");
    EXPECT_EQ(Log::Captured()[1].rfind("Audio: ", 0), 0u) << Log::Captured()[1];
    EXPECT_FALSE(Audio().OnDevice());
    ASSERT_NE(Audio().Headless(), nullptr);
    engine.reset();
}
}  // namespace
