#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace {
struct ClipList {
    const char* list;
    std::vector<const char*> names;
    float minLength;  // loops are several seconds; everything else is a short sound
};

// Every clip the game asks for, by the audio controller's lists. tools/make-sounds
// writes them; renaming a file or dropping a clip fails here rather than in play.
const std::vector<ClipList> kGameClips = {
    {"music", {"ThemeSoundTrack", "LastStanding"}, 4.0f},
    {"weather", {"Wind_0"}, 4.0f},
    {"announcement",
     {"TargetEngaged", "TargetDestroyed", "Highscore", "Congratulations", "GameOver", "Ready", "Set", "Go"},
     0.1f},
    {"uI", {"Click"}, 0.01f},
    {"sFX",
     {"Lazer", "Ricochet", "MineImpact", "PoisonExplosion", "SpikeExplosion", "Sparkle_Amped", "Flap",
      "CrowAttack", "CorkscrewFlap", "FireRocket", "AirshipExplosion", "Pistol", "Rotor", "TimeWarp",
      "SecondLife", "HealthSiphon", "Manipulate", "Teleports", "Ported"},
     0.05f},
};

using SoundAssetsTest = EngineFixture;

TEST_F(SoundAssetsTest, EveryClipTheGameRequestsIsInTheSoundsFolder) {
    AudioSystem& audio = engine->Audio();
    for (const ClipList& list : kGameClips)
        for (const char* name : list.names) {
            const AudioClip* clip = audio.LoadClip(name);
            ASSERT_NE(clip, nullptr) << list.list << " clip " << name << " is missing from "
                                     << audio.ClipFolder();
            EXPECT_GE(clip->Length(), list.minLength) << name;
            EXPECT_LE(clip->Length(), 30.0f) << name << " is too long for the asset budget";
        }
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
}
}  // namespace
