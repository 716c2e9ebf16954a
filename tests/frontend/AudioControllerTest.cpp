#include "frontend/AudioController.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
// The home page: it starts the theme looped and nothing else fades the music there.
class AudioControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("StartPage");
        Frames(1);
        audio = AudioController::instance;
        ASSERT_NE(audio, nullptr);
        music = audio->audioMusic.Get();
        ASSERT_TRUE(music && music->IsPlaying()) << "the theme plays on the home page";
    }
    // One fade step a frame, as the callers of Stop make it.
    void FadeFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            audio->Stop("ThemeSoundTrack");
            Frames(1);
        }
    }
    AudioController* audio = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioControllerTest, WithNoStoredVolumesEveryChannelStartsAtAQuarter) {
    EXPECT_FALSE(settings->HasKey(StoredKeys::MusicVolume));
    EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->audioSFX->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->audioWeather->Volume(), 0.25f);
}

TEST_F(AudioControllerTest, AFadeEveryFrameSilencesTheMusicInFourSecondsAndRestoresItsVolume) {
    FadeFor(3.8);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(music->Volume(), 0);
    EXPECT_LT(music->Volume(), 0.25f * 0.1f);
    FadeFor(0.4);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.25f) << "the next track starts at the music volume";
    audio->Stop("NoSuchTrack");
    EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
}

// Dying in a boss fight and tapping on quickly reloads the scene mid-fade; the HUD's
// stop of all channels must not leave the next track at a fraction of its volume.
TEST_F(AudioControllerTest, StoppingEveryChannelMidFadeKeepsTheNextTrackAtTheMusicVolume) {
    FadeFor(2);
    ASSERT_LT(music->Volume(), 0.2f);
    audio->musicVol = 0.9f;  // a slider moved but not saved
    audio->StopAllMusic();
    audio->PlayAudioMusic("LastStanding", true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
}
}  // namespace
