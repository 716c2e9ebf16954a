#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDeviceOpening.h"
#include "platform/audio/AudioFixture.h"

namespace {
// A sound device as the tests see it: it records like the headless backend, and says it
// is a device.
class FakeDevice : public HeadlessAudioBackend {
public:
    bool OnDevice() const override { return true; }
};

// A device that opens, or fails, when the test says so; `pollsToOpen` opens it by itself
// after that many looks.
class FakeOpening : public AudioDeviceOpening {
public:
    State Poll() override {
        ++polls;
        if (state == State::Opening && pollsToOpen > 0 && polls >= pollsToOpen) state = State::Open;
        return state;
    }
    std::unique_ptr<AudioBackend> TakeBackend() override { return std::move(device); }
    std::string Error() const override { return error; }

    void Open() { state = State::Open; }
    void Fail(std::string why) {
        error = std::move(why);
        state = State::Failed;
    }

    State state = State::Opening;
    std::unique_ptr<FakeDevice> device = std::make_unique<FakeDevice>();
    FakeDevice* deviceSeen = device.get();
    std::string error;
    int polls = 0;
    int pollsToOpen = 0;
};

class AudioDeviceOpeningTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        LoadBeepAndLong();
        auto made = std::make_unique<FakeOpening>();
        opening = made.get();
        device = made->deviceSeen;
        Audio().OpenDevice(std::move(made));
    }
    // What the device was asked for since it opened.
    std::vector<std::string> DeviceHeard() const { return Describe(device->Events()); }

    FakeOpening* opening = nullptr;  // the audio system's
    FakeDevice* device = nullptr;    // the audio system's once open
};

TEST_F(AudioDeviceOpeningTest, MusicAskedForBeforeTheDeviceOpensStartsOnItFromTheBeginningAtItsVolume) {
    AudioSource* music = MakeSource("music");
    music->SetVolume(0.4f);
    music->SetClip(longClip);
    music->SetLoop(true);
    music->Play();
    Seconds(3.0);  // longer than the clip: a loop carries over however long it has played
    EXPECT_TRUE(Audio().DeviceOpening());
    EXPECT_FALSE(Audio().OnDevice()) << "nothing is taken while the device still opens";
    ASSERT_NE(Audio().Headless(), nullptr);

    opening->Open();
    Frames(1);
    EXPECT_TRUE(Audio().OnDevice());
    EXPECT_FALSE(Audio().DeviceOpening());
    EXPECT_EQ(DeviceHeard(), (std::vector<std::string>{"music Volume 0.40", "music Play Long loop 0.40"}));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->PlaybackTime(), 0.0f);
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
}

// Sounds that did not loop start on the device only while they are fresh enough to belong
// to what caused them; later they would come out of nowhere.
TEST_F(AudioDeviceOpeningTest, ASoundAskedForJustBeforeTheDeviceOpensStillPlaysAndAnOlderOneIsDropped) {
    struct Case {
        const char* what;
        bool oneShot;
        double secondsBefore;
        bool heard;
    };
    const Case cases[] = {
        {"one-shot in the same frame", true, 0.0, true},
        {"one-shot a fifth of a second before", true, 0.2, true},
        {"one-shot half a second before", true, 0.5, false},
        {"clip played in the same frame", false, 0.0, true},
        {"clip played a fifth of a second before", false, 0.2, true},
        {"clip played a second before", false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AudioSource* sfx = MakeSource("sfx");
        sfx->SetVolume(0.8f);
        if (c.oneShot) {
            sfx->PlayOneShot(longClip, 0.5f);
        } else {
            sfx->SetClip(longClip);
            sfx->Play();
        }
        Seconds(c.secondsBefore);
        ASSERT_TRUE(sfx->IsPlaying()) << "still sounding on the stand-in";
        opening->Open();
        Frames(1);
        const std::vector<std::string> expected =
            !c.heard    ? std::vector<std::string>{"sfx Volume 0.80"}
            : c.oneShot ? std::vector<std::string>{"sfx Volume 0.80", "sfx PlayOneShot Long 0.40"}
                        : std::vector<std::string>{"sfx Volume 0.80", "sfx Play Long 0.80"};
        EXPECT_EQ(DeviceHeard(), expected);
        EXPECT_EQ(sfx->IsPlaying(), c.heard);
    }
}

TEST_F(AudioDeviceOpeningTest, APausedGameStaysSilentOnTheDeviceUntilItResumes) {
    AudioSource* music = MakeSource("music");
    AudioSource* sfx = MakeSource("sfx");
    music->SetClip(longClip);
    music->SetLoop(true);
    music->Play();
    sfx->SetMute(true);
    sfx->PlayOneShot(beep);
    music->Pause();
    sfx->Pause();
    Frames(2);

    opening->Open();
    Frames(1);
    EXPECT_EQ(DeviceHeard(),
              (std::vector<std::string>{"sfx Volume 0.00", "music Play Long loop 1.00", "music Pause 1.00",
                                        "sfx PlayOneShot Beep 0.00", "sfx Pause 0.00"}));
    EXPECT_FALSE(music->IsPlaying());
    music->UnPause();
    sfx->UnPause();
    sfx->SetMute(false);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(sfx->IsPlaying());
}

TEST_F(AudioDeviceOpeningTest, WithoutADeviceTheGamePlaysSilentlyAfterOneLogLine) {
    AudioSource* sfx = MakeSource("sfx");
    sfx->SetClip(beep);
    sfx->Play();
    Frames(3);
    opening->Fail("ALSA: Couldn't open audio device");
    Frames(1);
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[0], "no sound device, playing silent");
    EXPECT_EQ(Log::Captured()[1], "Audio: ALSA: Couldn't open audio device");
    EXPECT_FALSE(Audio().OnDevice());
    EXPECT_FALSE(Audio().DeviceOpening());
    ASSERT_NE(Audio().Headless(), nullptr);

    // The stand-in goes on keeping time, so the game sees clips end as they would.
    EXPECT_TRUE(sfx->IsPlaying());
    Seconds(0.5);
    EXPECT_FALSE(sfx->IsPlaying());
    const int polls = opening->polls;
    Seconds(1.0);
    EXPECT_EQ(opening->polls, polls) << "a settled opening is not asked again";
    EXPECT_EQ(Log::Captured().size(), 2u) << "nothing more";
}

TEST_F(AudioDeviceOpeningTest, AReportAtTheEndOfAShortRunWaitsForTheDeviceAWhile) {
    AudioSource* music = MakeSource("music");
    music->SetClip(longClip);
    music->SetLoop(true);
    music->Play();
    // A device that hangs does not hang the report: it waits a while, then says what is.
    Audio().SettleDevice(0.02);
    EXPECT_TRUE(Audio().DeviceOpening());
    EXPECT_FALSE(Audio().OnDevice());

    opening->pollsToOpen = opening->polls + 5;
    Audio().SettleDevice();
    EXPECT_TRUE(Audio().OnDevice());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(DeviceHeard(), (std::vector<std::string>{"music Play Long loop 1.00"}));
}
}  // namespace
