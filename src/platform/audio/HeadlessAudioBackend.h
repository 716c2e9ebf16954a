#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

// StopClip: the main voice was cut by choosing another clip (Stop ends every voice).
enum class AudioAction { Play, PlayOneShot, Pause, UnPause, Stop, StopClip, Volume };

// One request to the sound device, as the headless backend recorded it.
struct AudioEvent {
    const AudioSource* source = nullptr;  // identity only: the source may be gone since
    std::string_view sourceName;          // its object's name when it opened
    std::string_view clip;                // Play and PlayOneShot
    AudioAction action = AudioAction::Play;
    bool loop = false;  // Play
    float volume = 0;   // the channel's volume; a one-shot's includes its scale
};

// Plays nothing and records what was asked, for tests, benchmarks and servers
// without a sound device. It keeps the clock a device would: a clip that does not
// loop stops playing once its length has passed in unscaled time, counted from the
// frame after it started.
//
// The record keeps the latest kRecordCapacity events and never grows past that, so
// a long headless run neither fills memory nor allocates in steady play.
class HeadlessAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kRecordCapacity = 4096;

    HeadlessAudioBackend();

    // Oldest first.
    std::vector<AudioEvent> Events() const;
    void ClearEvents();

    // A voice that sounds now: its clip, how long it has played (0 in the frame it
    // started) and its volume scale.
    struct SoundingVoice {
        const AudioClip* clip = nullptr;
        float elapsed = 0;
        float scale = 1;
        bool loop = false;
        bool main = false;  // the voice Play started; one-shots otherwise
    };
    // What `source` sounds now, paused or not, main voice first; for the audio system to
    // carry over to a sound device that opened late.
    std::vector<SoundingVoice> Sounding(const AudioSource& source) const;
    bool Paused(const AudioSource& source) const;

    bool LoadClip(const std::string& path, void*& data, float& length) override;
    void FreeClip(void* data) override;
    void OpenSource(const AudioSource& source) override;
    void CloseSource(const AudioSource& source) override;
    void Play(const AudioSource& source, const AudioClip& clip, bool loop) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Pause(const AudioSource& source) override;
    void UnPause(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void StopClip(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    bool IsPlaying(const AudioSource& source) const override;
    float PlaybackTime(const AudioSource& source) const override;
    void Update(float unscaledDeltaTime) override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float scale = 1;
        float elapsed = 0;
        bool loop = false;
        bool fresh = true;  // started this frame: its clock starts with the next one
    };
    struct Channel {
        bool open = false;
        bool paused = false;
        bool mainPlaying = false;
        float volume = 1;
        Voice main;
        std::vector<Voice> oneShots;
        std::string_view name;
    };

    Channel& ChannelOf(const AudioSource& source);
    const Channel* FindChannel(const AudioSource& source) const;
    void Record(const AudioSource& source, AudioAction action, std::string_view clip = {}, bool loop = false,
                float volume = 0);
    static bool Advance(Voice& voice, float dt);

    std::vector<Channel> channels;             // by AudioSource::Channel()
    std::vector<AudioEvent> record;            // a ring once full
    std::size_t recordNext = 0;                // where the next event goes once the ring is full
    std::set<std::string, std::less<>> names;  // source names the record points into
};
