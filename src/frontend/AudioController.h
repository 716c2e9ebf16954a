#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

class AudioSource;
class AudioClip;

// The one way the game plays sound: four channels, five named clip lists, the three
// user volumes. Made with the home page and kept for the life of the app.
class AudioController : public Component, public SingleInstance<AudioController> {
public:
    Ref<AudioSource> audioMaster;
    Ref<AudioSource> audioMusic;
    Ref<AudioSource> audioSFX;
    Ref<AudioSource> audioWeather;
    std::vector<AudioClip*> music;
    std::vector<AudioClip*> sFX;
    std::vector<AudioClip*> announcement;
    std::vector<AudioClip*> uI;
    std::vector<AudioClip*> weather;
    float musicVol = 0.25f;
    float sfxVol = 0.25f;
    float weatherVol = 0.25f;
    float defaultVolume = 0.25f;

    void PlayAudioMusic(std::string_view audio, bool loop);
    void PlayAudioAnnouncements(std::string_view audio);
    void PlayAudioUI(std::string_view audio);
    void PlayAudioSFX(std::string_view audio);
    void PlayAudioSFX(std::string_view audio, bool loop);
    void PlayAudioWeather(std::string_view audio, bool loop);
    void Play(AudioClip* clip);
    void PlayLoopWeather(AudioClip* clip);
    void Stop(std::string_view audio);
    void MusicVolumeF(bool lower);
    void StopAllMusic();
    void PauseMusic(bool pause);
    void HomePageAudio();
    void LoadAudio();
    void SaveAudio();
    void RefreshAudio();

protected:
    void Awake() override;

private:
    // The music volume as of the last RefreshAudio: unsaved slider moves don't reach the channel.
    float appliedMusicVol = 0.25f;
};
