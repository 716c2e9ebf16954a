/*
 * Builds the one object that holds the game's sound: a controller, four child channels, and clip
 * lists filled by name. The lists are filled in the order written here, so a clip's place in its
 * list follows from that order. Nothing is built while a controller already exists.
 */
#include "scenes/AudioRig.h"

#include "frontend/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace {
void Load(std::vector<AudioClip*>& list, std::initializer_list<const char*> names) {
    AudioSystem& audio = AudioSystem::Current();
    // A clip that fails to load leaves no gap, so later ones move up: without "Ready", "Set" would
    // sit at index 5 and not 6.
    for (const char* n : names)
        if (AudioClip* clip = audio.LoadClip(n)) list.push_back(clip);
}

AudioSource* Channel(GameObject* parent, const char* name) {
    return Engine::Current().CreateObject(name, parent)->AddComponent<AudioSource>();
}
}  // namespace

// Returns null when a controller is already there, so callers must not count on getting an object.
GameObject* BuildAudioController() {
    // A second copy destroys itself on creation, so skip the clip loading it would waste.
    if (AudioController::instance) return nullptr;
    GameObject* o = Engine::Current().CreateObject("AudioController");
    auto* audio = o->AddComponent<AudioController>();
    audio->audioMaster = Channel(o, "audioMaster");
    audio->audioMusic = Channel(o, "audioMusic");
    audio->audioSFX = Channel(o, "audioSFX");
    audio->audioWeather = Channel(o, "audioWeather");
    Load(audio->music, {"ThemeSoundTrack", "LastStanding"});
    Load(audio->announcement, {"TargetEngaged", "TargetDestroyed", "Highscore", "Congratulations", "GameOver",
                               "Ready", "Set", "Go"});
    Load(audio->uI, {"Click"});
    Load(audio->sFX,
         {"Lazer", "Ricochet", "MineImpact", "PoisonExplosion", "SpikeExplosion", "Sparkle_Amped", "Flap",
          "CrowAttack", "CorkscrewFlap", "FireRocket", "AirshipExplosion", "Pistol", "Rotor", "TimeWarp",
          "SecondLife", "HealthSiphon", "Manipulate", "Teleports", "Ported"});
    Load(audio->weather, {"Wind_0"});
    return o;
}
