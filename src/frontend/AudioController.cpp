/*
 * Plays sounds by name: a request walks one clip list and sends each match to a channel, either as
 * its looping clip or as a one-shot on top of what plays there. A name that matches nothing is
 * silently ignored. The volume fields hold the user's choices, and they reach the channels through
 * RefreshAudio, which both LoadAudio and SaveAudio end with. Stop is a fade that advances a little
 * per call, so it has to be called every frame until the music ends.
 */
#include "frontend/AudioController.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "progression/StoredKeys.h"

namespace {
bool Named(const AudioClip* clip, std::string_view name) { return clip && clip->Name() == name; }
}  // namespace

void AudioController::Awake() {
    Component::Awake();
    // If registration is refused, this object is neither kept across scene loads nor given the
    // stored volumes.
    if (!RegisterInstance(this)) return;
    KeepOnLoad(gameObject);
    // Set before LoadAudio, which uses it as the fallback for all three volumes.
    defaultVolume = 0.25f;
    LoadAudio();
}

void AudioController::PlayAudioMusic(std::string_view audio, bool loop) {
    for (AudioClip* clip : music) {
        if (!Named(clip, audio)) continue;
        if (loop)
            Play(clip);
        else if (audioMusic)
            audioMusic->PlayOneShot(clip);
    }
}

void AudioController::PlayAudioAnnouncements(std::string_view audio) {
    for (AudioClip* clip : announcement)
        if (Named(clip, audio) && audioSFX) audioSFX->PlayOneShot(clip);
}

void AudioController::PlayAudioUI(std::string_view audio) {
    for (AudioClip* clip : uI)
        if (Named(clip, audio) && audioSFX) audioSFX->PlayOneShot(clip);
}

void AudioController::PlayAudioSFX(std::string_view audio) {
    for (AudioClip* clip : sFX)
        if (Named(clip, audio) && audioSFX) audioSFX->PlayOneShot(clip);
}

// A looping effect goes through Play, so it replaces the track on the music channel; a one-shot
// stays on the effects channel.
void AudioController::PlayAudioSFX(std::string_view audio, bool loop) {
    for (AudioClip* clip : sFX) {
        if (!Named(clip, audio)) continue;
        if (loop)
            Play(clip);
        else if (audioSFX)
            audioSFX->PlayOneShot(clip);
    }
}

void AudioController::PlayAudioWeather(std::string_view audio, bool loop) {
    for (AudioClip* clip : weather) {
        if (!Named(clip, audio)) continue;
        if (loop)
            PlayLoopWeather(clip);
        else if (audioWeather)
            audioWeather->PlayOneShot(clip);
    }
}

void AudioController::Play(AudioClip* clip) {
    if (!audioMusic) return;
    audioMusic->SetClip(clip);
    audioMusic->SetLoop(true);
    audioMusic->Play();
}

void AudioController::PlayLoopWeather(AudioClip* clip) {
    if (!audioWeather) return;
    audioWeather->SetClip(clip);
    audioWeather->SetLoop(true);
    audioWeather->Play();
}

void AudioController::Stop(std::string_view audio) {
    for (AudioClip* clip : music) {
        if (!Named(clip, audio) || !audioMusic) continue;
        // Selecting the clip that already plays must not restart it, or a fade called
        // every frame would never finish.
        if (audioMusic->Clip() != clip) audioMusic->SetClip(clip);
        MusicVolumeF(true);
    }
}

// Each call takes off a quarter of musicVol per second of game time, so a fade from full takes
// about four seconds: at 0.4 it loses 0.1 a second. With game time stopped, the fade stands still.
void AudioController::MusicVolumeF(bool lower) {
    if (!lower || !audioMusic || !audioMusic->IsPlaying()) return;
    // The call after the volume reaches zero stops the channel and restores the volume, so the
    // next track isn't silent.
    if (audioMusic->Volume() <= 0) {
        audioMusic->Stop();
        audioMusic->SetVolume(musicVol);
    } else {
        audioMusic->SetVolume(audioMusic->Volume() - musicVol * 0.25f * Time::DeltaTime());
    }
}

void AudioController::StopAllMusic() {
    for (AudioSource* s : {audioMaster.Get(), audioMusic.Get(), audioWeather.Get(), audioSFX.Get()})
        if (s) s->Stop();
    // A fade cut short here would leave the music channel quiet for every later track
    // (only a finished fade restores it), so put back the volume last applied.
    if (audioMusic) audioMusic->SetVolume(appliedMusicVol);
}

// This covers weather and effects as well as music.
void AudioController::PauseMusic(bool pause) {
    for (AudioSource* s : {audioMaster.Get(), audioMusic.Get(), audioWeather.Get(), audioSFX.Get()}) {
        if (!s) continue;
        if (pause)
            s->Pause();
        else
            s->UnPause();
    }
}

void AudioController::HomePageAudio() {
    if (audioWeather) audioWeather->Stop();
}

void AudioController::LoadAudio() {
    musicVol = Prefs::GetFloatInRange(StoredKeys::MusicVolume, defaultVolume, 0, 1);
    sfxVol = Prefs::GetFloatInRange(StoredKeys::SFXVolume, defaultVolume, 0, 1);
    weatherVol = Prefs::GetFloatInRange(StoredKeys::WeatherVolume, defaultVolume, 0, 1);
    RefreshAudio();
}

// The fields are stored as they stand; the 0 to 1 range is applied when LoadAudio reads them back.
void AudioController::SaveAudio() {
    Prefs::SetFloat(StoredKeys::MusicVolume, musicVol);
    Prefs::SetFloat(StoredKeys::SFXVolume, sfxVol);
    Prefs::SetFloat(StoredKeys::WeatherVolume, weatherVol);
    RefreshAudio();
}

// Called during a fade, this puts the music back to full volume and the fade has to start over.
void AudioController::RefreshAudio() {
    appliedMusicVol = musicVol;
    if (audioMusic) audioMusic->SetVolume(musicVol);
    if (audioSFX) audioSFX->SetVolume(sfxVol);
    if (audioWeather) audioWeather->SetVolume(weatherVol);
}
