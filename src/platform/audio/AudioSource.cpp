/*
 * Scene-side half of a sound channel: it keeps clip, loop, volume and mute itself and passes
 * requests on to whichever backend the audio system currently holds, so these settings outlast a
 * change of backend. Registration happens in Awake or, if there was no audio system then, on the
 * first Play or PlayOneShot that finds one. Until then the setters only store their value.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"

AudioSource::~AudioSource() {
    if (system) system->CloseSource(*this);
}

void AudioSource::Awake() {
    Component::Awake();
    Open();
}

void AudioSource::OnDisable() {
    Component::OnDisable();
    Stop();
}

// OpenSource sets `system` on this object, so the pointer itself tells whether registration
// worked.
bool AudioSource::Open() {
    if (system) return true;
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return false;
    audio->OpenSource(*this);
    return system != nullptr;
}

void AudioSource::SetClip(AudioClip* newClip) {
    if (newClip == clip) return;
    if (system) system->Backend().StopClip(*this);
    clip = newClip;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (system) system->Backend().SetVolume(*this, AudibleVolume());
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (system) system->Backend().SetVolume(*this, AudibleVolume());
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled() || !Open()) return;
    system->Backend().Play(*this, *clip, loop);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled() || !Open()) return;
    // A negative scale counts as silence; a scale above 1 is passed on as it is.
    system->Backend().PlayOneShot(*this, *oneShot, std::max(volumeScale, 0.0f));
}

void AudioSource::Pause() {
    if (system) system->Backend().Pause(*this);
}

void AudioSource::UnPause() {
    if (system) system->Backend().UnPause(*this);
}

void AudioSource::Stop() {
    if (system) system->Backend().Stop(*this);
}

bool AudioSource::IsPlaying() const { return system && system->Backend().IsPlaying(*this); }

float AudioSource::PlaybackTime() const { return system ? system->Backend().PlaybackTime(*this) : 0.0f; }
