#pragma once
#include <string>

class AudioClip;
class AudioSource;

// What the audio system asks of the sound device. A source is a channel: one main
// voice that Play starts (and restarts), plus one-shots that overlap over it. Pause,
// resume, stop and volume act on the whole channel, one-shots included; a one-shot
// sounds at the source's volume times its own scale.
//
// Sources are told apart by AudioSource::Channel(), a small number the audio system
// hands out when a source opens and reuses after it closes.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Decodes the file at `path`. False when it can't be used; otherwise `data` is
    // the backend's handle for the clip and `length` its duration in seconds.
    virtual bool LoadClip(const std::string& path, void*& data, float& length) = 0;
    virtual void FreeClip(void* data) = 0;

    virtual void OpenSource(const AudioSource& source) = 0;
    // Silences the source; its channel number may be handed out again afterwards.
    virtual void CloseSource(const AudioSource& source) = 0;

    // Starts `clip` from its beginning on the main voice and ends a pause.
    virtual void Play(const AudioSource& source, const AudioClip& clip, bool loop) = 0;
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // A paused source holds every voice, also one-shots started while it is paused.
    virtual void Pause(const AudioSource& source) = 0;
    virtual void UnPause(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Ends the main voice only; one-shots play on. Nothing when it is silent.
    virtual void StopClip(const AudioSource& source) = 0;
    // The volume that sounds (0 when muted), applied at once to what plays.
    virtual void SetVolume(const AudioSource& source, float volume) = 0;

    // True while any voice of the source sounds; false while it is paused.
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Seconds into the main voice's clip (wrapping when it loops), 0 when it is silent.
    virtual float PlaybackTime(const AudioSource& source) const = 0;

    // Once per frame, with unscaled time: audio does not stop when the game pauses.
    virtual void Update(float unscaledDeltaTime) = 0;

    // Whether a sound device plays what is asked (the headless backend only keeps time).
    virtual bool OnDevice() const { return false; }
};
