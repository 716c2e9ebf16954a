#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

class AudioSystem;

// Plays through SDL_mixer: 44.1 kHz stereo, clips decoded into chunks up front.
//
// Channels: the first kSourceChannels mixer channels are reserved, one per source,
// for the main voice of sources 0..kSourceChannels-1; one-shots (and the main voice
// of any further source) take a free channel from the rest, and when none is free
// the oldest one-shot gives way. Each mixer channel remembers which source owns it,
// so pause, resume, stop and volume reach a source's one-shots too.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kSourceChannels = 16;
    static constexpr int kChannels = 48;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the sound device here and now and hands it to `audio`. Without a device this
    // writes one log line, returns false and the game runs on silently with the headless
    // backend. The window opens the device on a thread instead (SdlAudioOpening).
    static bool Install(AudioSystem& audio);

    // Opens the sound device. False, with SDL's reason in `error`, when there is none (no
    // audio driver, or the device can't be opened). What a failed Open started is shut
    // down with the backend, which waits for SDL's device-watching thread (up to about
    // 0.1 s with ALSA). Any thread may open and destroy it, as long as only one uses it.
    bool Open(std::string& error);
    // Decodes every clip file in `folder` now, so that LoadClip later only hands them out;
    // for the opening thread, away from the frames.
    void DecodeFolder(const std::string& folder);
    bool OnDevice() const override { return true; }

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
    struct Source {
        bool paused = false;
        float volume = 1;
        int mainChannel = -1;
        float length = 0;
        float elapsed = 0;
        bool loop = false;
        bool fresh = false;
    };
    struct MixerChannel {
        int owner = -1;  // source number, -1 when free
        bool main = false;
        float scale = 1;
    };

    void Close();
    Source& SourceOf(const AudioSource& source);
    const Source* FindSource(const AudioSource& source) const;
    // A channel no voice uses, or the oldest one-shot's, halted; -1 if every channel is a main voice.
    int TakeFreeChannel();
    bool Owns(int source, int channel) const;
    bool MainPlaying(int source, const Source& s) const;
    void Start(int channel, int source, bool main, float scale, void* chunk, bool loop, const Source& s);

    bool subsystemOpen = false;
    bool mixerOpen = false;
    int bytesPerSecond = 0;
    std::vector<Source> sources;  // by AudioSource::Channel()
    std::array<MixerChannel, kChannels> mixer{};
    std::map<std::string, void*> decoded;  // by path: clips DecodeFolder made that LoadClip has not taken
};
