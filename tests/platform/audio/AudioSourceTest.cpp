/*
 * Checks AudioSource through two views: the requests recorded by the headless backend, and the
 * playing state and position as simulated frames go by. Most tests make a source, give it the
 * half-second or two-second clip, step time with Frames or Seconds and then look at either view.
 * No real time passes, so the expected positions follow from the clip lengths and the frame step.
 * The last two tests use AudioFixture directly and cover loading clips by name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioFixture.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"

namespace {
class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        LoadBeepAndLong();
    }
};

// SetClip and SetLoop leave no event, while SetVolume leaves one even before anything plays. Only
// the Play and PlayOneShot lines name a clip.
TEST_F(AudioSourceTest, TheHeadlessBackendRecordsEveryRequestInOrder) {
    AudioSource* music = MakeSource("music");
    AudioSource* sfx = MakeSource("sfx");
    music->SetClip(longClip);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    sfx->PlayOneShot(beep, 0.5f);
    music->Pause();
    music->UnPause();
    music->Stop();
    sfx->SetVolume(0.25f);

    EXPECT_EQ(Describe(Record().Events()), (std::vector<std::string>{
                                               "music Volume 0.50",
                                               "music Play Long loop 0.50",
                                               "sfx PlayOneShot Beep 0.50",
                                               "music Pause 0.50",
                                               "music UnPause 0.50",
                                               "music Stop 0.50",
                                               "sfx Volume 0.25",
                                           }));
    EXPECT_EQ(Record().Events()[1].source, music);
}

// Sound runs on unscaled time: a paused game (time scale 0) does not hold a clip.
class ClipEndTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

// The position runs one frame behind the time stepped after Play, so stepping 0.5 s less a frame
// leaves it two frames short of the end. Two more frames reach 0.5 s, where the source stops and
// its position goes back to zero.
TEST_P(ClipEndTest, AClipThatDoesNotLoopStopsPlayingAfterItsLength) {
    Time::SetTimeScale(GetParam());
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(beep);
    sfx->Play();
    EXPECT_TRUE(sfx->IsPlaying());
    Seconds(0.5 - kFrame);
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_NEAR(sfx->PlaybackTime(), 0.5 - 2 * kFrame, 1e-4);
    Frames(2);
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_EQ(sfx->PlaybackTime(), 0.0f);
}
// The same timing has to hold at normal speed and with the game paused.
INSTANTIATE_TEST_SUITE_P(TimeScales, ClipEndTest, ::testing::Values(1.0f, 0.0f));

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource* music = MakeSource("music");
    music->SetClip(beep);
    music->SetLoop(true);
    music->Play();
    // This frame takes up the one-frame lag after Play, so the 2.1 s that follow count in full:
    // four passes of 0.5 s and 0.1 s into the fifth.
    Frames(1);
    Seconds(2.1);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->PlaybackTime(), 0.1, 1e-3);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayingClip) {
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(beep);
    sfx->Play();
    sfx->PlayOneShot(longClip);
    sfx->PlayOneShot(longClip);
    // At 1.0 s the half-second clip is over and the two-second one-shots are halfway. The later
    // 1.1 s brings the total to 2.1 s, past their end even with the starting lag.
    Seconds(1.0);
    // The clip has ended; the one-shots still sound, so the channel does.
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_EQ(sfx->PlaybackTime(), 0.0f);
    Seconds(1.1);
    EXPECT_FALSE(sfx->IsPlaying());
    int oneShots = 0;
    for (const AudioEvent& e : Record().Events()) oneShots += e.action == AudioAction::PlayOneShot;
    EXPECT_EQ(oneShots, 2);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilResumedAndStopEndsThem) {
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(beep);
    sfx->Play();
    Seconds(0.25);
    sfx->Pause();
    sfx->PlayOneShot(longClip);  // held from the start, like the rest of the channel
    EXPECT_FALSE(sfx->IsPlaying());
    // Longer than either clip, so both would be over if paused time counted.
    Seconds(3.0);
    sfx->UnPause();
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_NEAR(sfx->PlaybackTime(), 0.25 - kFrame, 1e-3);
    // The beep had about a quarter second left and ends within this second, so only the two-second
    // one-shot can keep the source playing.
    Seconds(1.0);
    EXPECT_TRUE(sfx->IsPlaying()) << "the held one-shot still has a second to go";
    sfx->Stop();
    EXPECT_FALSE(sfx->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatIsPlaying) {
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(longClip);
    sfx->Play();
    sfx->SetVolume(0.3f);
    sfx->SetMute(true);
    EXPECT_FLOAT_EQ(sfx->Volume(), 0.3f) << "mute keeps the volume to come back to";
    sfx->SetMute(false);
    // A one-shot's volume is its own scale times the source's: 0.5 * 0.3 is recorded as 0.15.
    sfx->PlayOneShot(beep, 0.5f);
    // Volumes are clamped to the range 0 to 1, and the clamped value is what gets recorded: 2.0 as
    // 1.00 and -1.0 as 0.00.
    sfx->SetVolume(2.0f);
    EXPECT_EQ(sfx->Volume(), 1.0f);
    sfx->SetVolume(-1.0f);
    EXPECT_EQ(sfx->Volume(), 0.0f);
    EXPECT_EQ(Describe(Record().Events()), (std::vector<std::string>{
                                               "sfx Play Long 1.00",
                                               "sfx Volume 0.30",
                                               "sfx Volume 0.00",
                                               "sfx Volume 0.30",
                                               "sfx PlayOneShot Beep 0.15",
                                               "sfx Volume 1.00",
                                               "sfx Volume 0.00",
                                           }));
}

// A fade re-selects the music clip every frame; that must not cut the music.
TEST_F(AudioSourceTest, SelectingTheClipAlreadySetKeepsItPlayingAnotherClipEndsIt) {
    AudioSource* music = MakeSource("music");
    music->SetClip(longClip);
    music->Play();
    Seconds(0.5);
    music->SetClip(longClip);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(music->PlaybackTime(), 0.4f);

    music->PlayOneShot(longClip);
    // Changing the clip ends only the clip's voice, so the record shows StopClip rather than Stop,
    // and the position drops to zero without waiting for a frame.
    music->SetClip(beep);
    EXPECT_EQ(music->PlaybackTime(), 0.0f);
    EXPECT_TRUE(music->IsPlaying()) << "a one-shot is not the clip: it plays on";
    EXPECT_EQ(Describe(Record().Events()).back(), "music StopClip 1.00");
    Seconds(2.1);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceStaysSilentAndDeactivatingOneStopsIt) {
    AudioSource* music = MakeSource("music");
    music->SetClip(longClip);
    // Looping rules out the clip simply running out, so only the deactivation can explain the
    // silence.
    music->SetLoop(true);
    music->Play();
    music->gameObject->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    // Both requests are dropped while the object is inactive; the source sounds again after the
    // Play that follows reactivation.
    music->Play();
    music->PlayOneShot(beep);
    EXPECT_FALSE(music->IsPlaying());
    music->gameObject->SetActive(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFreesItsChannelForTheNext) {
    AudioSource* first = MakeSource("first");
    first->SetClip(longClip);
    first->SetLoop(true);
    first->Play();
    // Read before Destroy, since the source must not be used afterwards. The looping clip would
    // still be sounding on this channel if its voice were left behind.
    const int channel = first->Channel();
    Destroy(first->gameObject);
    Frames(1);
    AudioSource* next = MakeSource("next");
    EXPECT_EQ(next->Channel(), channel);
    EXPECT_FALSE(next->IsPlaying()) << "the new source must not inherit the old one's voice";
}

TEST_F(AudioSourceTest, TheRecordKeepsOnlyTheLatestEvents) {
    AudioSource* sfx = MakeSource("sfx");
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < HeadlessAudioBackend::kRecordCapacity + extra; ++i)
        sfx->PlayOneShot(i % 2 ? beep : longClip);
    // Stop is one more event, so the record has seen its capacity plus 11 and has dropped the
    // oldest 11. The front is then the shot with i = 11, which is odd and so a Beep, as (10 + 1) %
    // 2 gives below.
    sfx->Stop();
    const std::vector<AudioEvent> events = Record().Events();
    ASSERT_EQ(events.size(), HeadlessAudioBackend::kRecordCapacity);
    EXPECT_EQ(events.back().action, AudioAction::Stop);
    EXPECT_EQ(events.front().clip, (extra + 1) % 2 ? "Beep" : "Long");
}

// The effects channel plays a shot or two every frame all game long.
TEST_F(AudioSourceTest, SteadyPlayDoesNotReachTheHeap) {
    AudioSource* sfx = MakeSource("sfx");
    AudioSource* music = MakeSource("music");
    music->SetClip(longClip);
    music->SetLoop(true);
    music->Play();
    auto frame = [&](int i) {
        sfx->PlayOneShot(i % 3 ? beep : longClip);
        music->SetVolume(0.5f + 0.25f * static_cast<float>(i % 2));
        // Each pause lasts one frame, so a pass of 300 frames has six of them and ends unpaused;
        // the second pass starts in the same state as the first.
        if (i % 50 == 0) music->Pause();
        if (i % 50 == 1) music->UnPause();
        engine->RunFrame(kFrame);
    };
    // A warm-up pass, not counted, in which buffers may still grow. The second pass repeats the
    // same requests and must allocate nothing.
    for (int i = 0; i < 300; ++i) frame(i);
    const std::size_t before = AllocationCounter::Count();
    for (int i = 0; i < 300; ++i) frame(i);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}

TEST_F(AudioFixture, AClipIsLoadedOnceAndItsLengthComesFromTheFile) {
    // The rate differs from WriteWav's default on purpose of the check: 33075 frames last 0.75 s
    // at 44100 Hz but would read as 1.5 s at 22050 Hz.
    WriteWav("Chirp", 0.75, 44100);
    AudioClip* clip = Audio().LoadClip("Chirp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Chirp");
    EXPECT_NEAR(clip->Length(), 0.75, 1e-4);
    // The same pointer comes back, so callers asking for one name share one clip.
    EXPECT_EQ(Audio().LoadClip("Chirp"), clip);
}

TEST_F(AudioFixture, AnUnknownOrBrokenClipIsNullWithOneLogLinePerRequest) {
    // Starts with the RIFF and WAVE tags but has no format or data chunk, so the file is found and
    // then fails to decode.
    WriteFile("Broken.wav", "RIFF????WAVEjunk");
    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c : {Case{"NoSuchClip", "not found"}, Case{"Broken", "can't be decoded"}}) {
        for (int call = 1; call <= 2; ++call) {
            // Capture restarts for each call, so the count of one shows that a repeated request
            // logs again instead of failing quietly.
            Log::StartCapture();
            EXPECT_EQ(Audio().LoadClip(c.name), nullptr) << c.name;
            ASSERT_EQ(Log::Captured().size(), 1u) << c.name << " call " << call;
            EXPECT_NE(Log::Captured()[0].find(c.name), std::string::npos);
            EXPECT_NE(Log::Captured()[0].find(c.logged), std::string::npos) << Log::Captured()[0];
        }
    }
    // The game passes on whatever it got; a null clip plays nothing.
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(Audio().LoadClip("NoSuchClip"));
    sfx->Play();
    sfx->PlayOneShot(nullptr);
    EXPECT_FALSE(sfx->IsPlaying());
    for (const AudioEvent& e : Record().Events()) EXPECT_NE(e.action, AudioAction::Play);
}
}  // namespace
