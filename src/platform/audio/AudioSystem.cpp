/*
 * Links the game's sources and clips to one backend and swaps that backend while the game runs. It
 * starts on the headless backend; LateUpdate polls a pending device each frame and, once it is
 * open, UseBackend moves clips, sources and sounding voices across. Sources register through
 * OpenSource and get a channel number, by which the backends index their own state. Clip data
 * belongs to the backend that loaded it, so it has to be freed there before that backend goes.
 */
#include "platform/audio/AudioSystem.h"

#include <cassert>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDeviceOpening.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

AudioSystem::AudioSystem() : clipFolder(Assets::Path("sounds")) {
    auto silent = std::make_unique<HeadlessAudioBackend>();
    headless = silent.get();
    backend = std::move(silent);
}

AudioSystem::~AudioSystem() {
    // Its thread ends first: it may still be shutting down a failed probe.
    opening.reset();
    // Sources may outlive the system: with their pointer cleared, their later calls, the one in
    // their destructor included, no longer reach it.
    for (AudioSource* s : sources)
        if (s) {
            backend->CloseSource(*s);
            s->system = nullptr;
            s->channel = -1;
        }
    for (auto& [name, clip] : clips)
        if (clip && clip->data) backend->FreeClip(clip->data);
}

bool AudioSystem::OnDevice() const { return backend->OnDevice(); }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> next) {
    if (!next) return;
    // What the stand-in plays, source by source, to start again on the device.
    struct Carried {
        AudioSource* source;
        std::vector<HeadlessAudioBackend::SoundingVoice> voices;
        bool paused;
    };
    std::vector<Carried> carried;
    for (AudioSource* s : sources) {
        if (!s) continue;
        // The snapshot has to come before CloseSource, which drops the voices it reads.
        if (headless) carried.push_back({s, headless->Sounding(*s), headless->Paused(*s)});
        backend->CloseSource(*s);
    }
    // Only the decoded data is replaced. The AudioClip objects stay where they are, so the
    // pointers in sources and in the carried voices remain valid.
    for (auto& [name, clip] : clips) {
        if (!clip) continue;
        if (clip->data) backend->FreeClip(clip->data);
        clip->data = nullptr;
        if (!next->LoadClip(clip->path, clip->data, clip->length))
            Log::Write("Audio clip \"" + clip->name + "\" can't be decoded: " + clip->path);
    }
    backend = std::move(next);
    headless = nullptr;
    for (AudioSource* s : sources)
        if (s) {
            // A newly opened source has default state in the backend, so its volume is sent again,
            // and before any voice starts on it.
            backend->OpenSource(*s);
            backend->SetVolume(*s, s->AudibleVolume());
        }
    for (const Carried& c : carried) {
        for (const HeadlessAudioBackend::SoundingVoice& v : c.voices) {
            // With the limit at 0.25, a shot that began 0.1 s ago is played from its start and one
            // from 0.4 s ago is dropped; a loop restarts however old it is.
            const bool timely = v.elapsed <= kLateStartLimit;
            if (v.main && (v.loop || timely))
                backend->Play(*c.source, *v.clip, v.loop);
            else if (!v.main && timely)
                backend->PlayOneShot(*c.source, *v.clip, v.scale);
        }
        // Pausing comes last because Play ends a pause.
        if (c.paused) backend->Pause(*c.source);
    }
}

void AudioSystem::OpenDevice(std::unique_ptr<AudioDeviceOpening> next) {
    if (!next || OnDevice()) return;
    opening = std::move(next);
    openingSettled = false;
}

void AudioSystem::CheckOpening() {
    switch (opening->Poll()) {
        case AudioDeviceOpening::State::Opening:
            return;
        case AudioDeviceOpening::State::Open:
            UseBackend(opening->TakeBackend());
            break;
        case AudioDeviceOpening::State::Failed:
            ReportNoDevice(opening->Error());
            break;
    }
    // Reached only on a final state, so the opening is not polled again and its backend is taken
    // once.
    openingSettled = true;
}

void AudioSystem::SettleDevice(double maxSeconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (DeviceOpening()) {
        CheckOpening();
        // The deadline is tested after a check, so even a limit of 0 polls the device once.
        if (!DeviceOpening() || std::chrono::steady_clock::now() >= giveUp) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void AudioSystem::ReportNoDevice(const std::string& error) {
    Log::Write("no sound device, playing silent");
    Log::Debug("Audio: " + error);
}

AudioClip* AudioSystem::LoadClip(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) {
        if (!it->second) Log::Write("Audio clip \"" + std::string(name) + "\" not found in " + clipFolder);
        return it->second.get();
    }
    std::error_code ec;
    for (const char* ext : kClipExtensions) {
        const std::filesystem::path path = std::filesystem::path(clipFolder) / (std::string(name) + ext);
        // Passing `ec` makes a path that can't be examined count as no file instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::unique_ptr<AudioClip> clip(new AudioClip());
        clip->name = name;
        clip->path = path.string();
        // A broken file is not remembered, so a fixed one loads on the next call.
        if (!backend->LoadClip(clip->path, clip->data, clip->length)) {
            Log::Write("Audio clip \"" + clip->name + "\" can't be decoded: " + clip->path);
            return nullptr;
        }
        AudioClip* result = clip.get();
        clips.emplace(std::string(name), std::move(clip));
        return result;
    }
    Log::Write("Audio clip \"" + std::string(name) + "\" not found in " + clipFolder);
    // The null entry remembers the miss, so later calls log it without searching the disk until
    // SetClipFolder drops it.
    clips.emplace(std::string(name), nullptr);
    return nullptr;
}

void AudioSystem::SetClipFolder(std::string folder) {
    clipFolder = std::move(folder);
    std::erase_if(clips, [](const auto& entry) { return !entry.second; });
}

int AudioSystem::LoadedClips() const {
    int n = 0;
    for (const auto& entry : clips) n += entry.second != nullptr;
    return n;
}

std::vector<std::string> AudioSystem::MissingClips() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips)
        if (!clip) names.push_back(name);
    return names;
}

void AudioSystem::LateUpdate(float unscaledDeltaTime) {
    if (DeviceOpening()) CheckOpening();
    backend->Update(unscaledDeltaTime);
}

AudioSystem* AudioSystem::TryCurrent() { return Engine::CurrentSystem<AudioSystem>(); }

AudioSystem& AudioSystem::Current() {
    AudioSystem* audio = TryCurrent();
    assert(audio && "the engine has no audio system");
    return *audio;
}

void AudioSystem::OpenSource(AudioSource& source) {
    if (source.system) return;
    // The lowest free slot is reused: with channels 0 and 2 taken, the next source gets 1. This
    // keeps the backends' per-channel arrays short.
    int channel = 0;
    while (channel < static_cast<int>(sources.size()) && sources[channel]) ++channel;
    if (channel == static_cast<int>(sources.size())) sources.push_back(nullptr);
    sources[channel] = &source;
    source.system = this;
    source.channel = channel;
    backend->OpenSource(source);
    backend->SetVolume(source, source.AudibleVolume());
}

void AudioSystem::CloseSource(AudioSource& source) {
    if (source.system != this) return;
    // The backend finds its state by the channel number, so it is told before the number is
    // cleared.
    backend->CloseSource(source);
    sources[source.channel] = nullptr;
    source.system = nullptr;
    source.channel = -1;
}
