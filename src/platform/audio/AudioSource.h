#pragma once
#include "platform/core/Component.h"

class AudioClip;
class AudioSystem;

// A sound channel on a scene object: a clip for Play, loop, volume and mute, and
// one-shots that overlap over whatever plays. Volume and mute changes reach what is
// already playing; loop is read when Play starts the clip.
//
// The channel stops when its object is deactivated or destroyed, and Play and
// PlayOneShot do nothing while the source is not active and enabled.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClip* Clip() const { return clip; }
    // Choosing the clip that is already set changes nothing, so a fade can re-select
    // the playing clip every frame; another clip ends the one playing (one-shots play on).
    void SetClip(AudioClip* newClip);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1
    bool Mute() const { return mute; }
    void SetMute(bool value);

    // Starts the clip from its beginning (and ends a pause); nothing without a clip.
    void Play();
    // Plays `oneShot` once over what plays, at Volume() × volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip or a one-shot sounds; false while paused.
    bool IsPlaying() const;
    // Seconds into the clip started by Play.
    float PlaybackTime() const;

    // The number the audio system gave this source (-1 before it first opens).
    int Channel() const { return channel; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool Open();
    float AudibleVolume() const { return mute ? 0.0f : volume; }

    AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    AudioSystem* system = nullptr;
    int channel = -1;
};
