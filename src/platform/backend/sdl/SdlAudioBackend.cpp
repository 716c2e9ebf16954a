/*
 * Plays sources through SDL_mixer, whose fixed set of channels is split in two: the low ones
 * belong each to the source of the same number, the rest are shared by one-shots and by the clips
 * of sources numbered beyond the reserved range. `sources` holds what each source asked for,
 * `mixer` which source last started a voice on each channel. Since voices end by themselves,
 * ownership counts only together with Mix_Playing. Open must succeed before clips can be decoded
 * or played, and Close undoes whatever part of Open was done.
 */
#include "platform/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlSubsystems.h"
#include "platform/core/Log.h"

namespace {
// Tag of the shared channels, so that the mixer can be asked for the oldest voice among them.
constexpr int kOneShotGroup = 1;
constexpr float kClockSlack = 1e-4f;

// SDL_mixer leaves a converted clip in its conversion buffer, several times the size of
// its samples (a 22 kHz mono clip played at 44.1 kHz stereo holds 16x its file); the
// buffer is cut back to the samples it holds.
Mix_Chunk* LoadClipSamples(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // Only a buffer the chunk owns may be resized. If SDL_realloc fails, the old buffer is still
    // valid and stays in place.
    if (chunk && chunk->allocated && chunk->alen > 0)
        if (void* kept = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(kept);
    return chunk;
}

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp also catches a one-shot scale that
// lifts the product above 1: 0.8 × 2 plays at 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
Mix_Chunk* ChunkOf(const AudioClip& clip) { return static_cast<Mix_Chunk*>(clip.BackendData()); }
}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Install(AudioSystem& audio) {
    if (audio.OnDevice()) return true;
    auto sdl = std::make_unique<SdlAudioBackend>();
    std::string error;
    // On failure the destructor of `sdl` closes what Open had already started, and the audio
    // system keeps its present backend.
    if (!sdl->Open(error)) {
        AudioSystem::ReportNoDevice(error);
        return false;
    }
    audio.UseBackend(std::move(sdl));
    return true;
}

bool SdlAudioBackend::Open(std::string& error) {
    if (!SdlSubsystems::Init(SDL_INIT_AUDIO)) {
        error = SDL_GetError();
        return false;
    }
    // Each flag is set as soon as its step succeeds, so after an early return Close undoes just
    // the steps that were made.
    subsystemOpen = true;
    // Ogg support is loaded here rather than on the first clip; WAV needs nothing.
    Mix_Init(MIX_INIT_OGG);
    // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        return false;
    }
    mixerOpen = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Loaded clips are in the mixer's output format, so this turns their byte size into seconds:
    // 44100 Hz, 2 channels and 16 bits make 176400 bytes a second.
    bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kSourceChannels, kChannels - 1, kOneShotGroup);
    return true;
}

// Decodes ahead of the audio system's requests; LoadClip later picks the chunks up by path. The
// mixer must be open first, because samples are converted to its format. A folder that can't be
// opened yields no entries.
void SdlAudioBackend::DecodeFolder(const std::string& folder) {
    if (!mixerOpen) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string extension = entry.path().extension().string();
        const auto& known = AudioSystem::kClipExtensions;
        if (std::find(std::begin(known), std::end(known), extension) == std::end(known)) continue;
        // The path as the audio system writes it when it asks for the clip.
        const std::string path = (std::filesystem::path(folder) / entry.path().filename()).string();
        if (decoded.count(path)) continue;
        // A file that fails to decode is not stored, so LoadClip tries it again and the caller
        // hears of the failure there.
        if (Mix_Chunk* chunk = LoadClipSamples(path)) decoded.emplace(path, chunk);
    }
}

void SdlAudioBackend::Close() {
    // Chunks still in this map were never handed out by LoadClip, so no channel can be playing
    // them.
    for (auto& [path, chunk] : decoded) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    decoded.clear();
    if (mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        mixerOpen = false;
    }
    if (subsystemOpen) {
        Mix_Quit();
        // The driver's shutdown waits for its device-watching thread; outside the lock
        // on SDL's subsystems, so the window's own start and stop need not wait too.
        SDL_AudioQuit();
        SdlSubsystems::Quit(SDL_INIT_AUDIO);
        subsystemOpen = false;
    }
}

bool SdlAudioBackend::LoadClip(const std::string& path, void*& data, float& length) {
    if (!mixerOpen) return false;
    Mix_Chunk* chunk = nullptr;
    if (auto it = decoded.find(path); it != decoded.end()) {
        chunk = static_cast<Mix_Chunk*>(it->second);
        // The chunk now belongs to the clip and is released through FreeClip; left in the map, it
        // would be freed a second time by Close.
        decoded.erase(it);
    } else {
        chunk = LoadClipSamples(path);
    }
    if (!chunk) return false;
    data = chunk;
    // At 176400 bytes a second, 352800 bytes of samples last 2 s.
    length = bytesPerSecond > 0 ? static_cast<float>(double(chunk->alen) / bytesPerSecond) : 0.0f;
    return true;
}

void SdlAudioBackend::FreeClip(void* data) {
    // Halt first: the mixer may still be reading the chunk.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == data) Mix_HaltChannel(ch);
    Mix_FreeChunk(static_cast<Mix_Chunk*>(data));
}

SdlAudioBackend::Source& SdlAudioBackend::SourceOf(const AudioSource& source) {
    const auto index = static_cast<std::size_t>(source.Channel());
    if (index >= sources.size()) sources.resize(index + 1);
    return sources[index];
}

const SdlAudioBackend::Source* SdlAudioBackend::FindSource(const AudioSource& source) const {
    const auto index = static_cast<std::size_t>(source.Channel());
    return index < sources.size() ? &sources[index] : nullptr;
}

// The owner number stays behind when a voice ends by itself, hence the second test. Mix_Playing
// also counts paused channels, which is how UnPause finds the voices it has to resume.
bool SdlAudioBackend::Owns(int source, int channel) const {
    return mixer[channel].owner == source && Mix_Playing(channel);
}

// A source's clip may sit on a shared channel that has since been reused, even for a one-shot of
// the same source, so the `main` mark is checked as well as the owner.
bool SdlAudioBackend::MainPlaying(int source, const Source& s) const {
    return s.mainChannel >= 0 && mixer[s.mainChannel].main && Owns(source, s.mainChannel);
}

// When every shared channel is busy, the voice that started longest ago is cut to make room,
// whichever source it belongs to. The result is negative if the mixer names no such channel.
int SdlAudioBackend::TakeFreeChannel() {
    for (int ch = kSourceChannels; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    const int oldest = Mix_GroupOldest(kOneShotGroup);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

void SdlAudioBackend::Start(int channel, int source, bool main, float scale, void* chunk, bool loop,
                            const Source& s) {
    MixerChannel& m = mixer[channel];
    m.owner = source;
    m.main = main;
    m.scale = scale;
    const int volume = MixVolume(s.volume * scale);
    // A voice started on a paused source is held at once; it starts silent so the
    // mixer can't sound a few milliseconds of it in between.
    Mix_Volume(channel, s.paused ? 0 : volume);
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) < 0) {
        // Play recognises a failed start by the owner no longer being its own number.
        m.owner = -1;
        return;
    }
    if (s.paused) {
        Mix_Pause(channel);
        Mix_Volume(channel, volume);
    }
}

void SdlAudioBackend::OpenSource(const AudioSource& source) { SourceOf(source) = Source{}; }

void SdlAudioBackend::CloseSource(const AudioSource& source) {
    // Stop runs while the source's number is still set, since it finds the source's channels by
    // it.
    Stop(source);
    SourceOf(source) = Source{};
}

void SdlAudioBackend::Play(const AudioSource& source, const AudioClip& clip, bool loop) {
    const int n = source.Channel();
    Source& s = SourceOf(source);
    // The old clip is halted before UnPause, so it can't be heard again for a moment, and before
    // TakeFreeChannel, so a shared channel it held is free for the new one.
    if (MainPlaying(n, s)) Mix_HaltChannel(s.mainChannel);
    s.mainChannel = -1;
    UnPause(source);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || !mixerOpen) return;
    // Sources below kSourceChannels always have their own channel to play on; higher numbers
    // compete with the one-shots for a shared one.
    const int ch = n < kSourceChannels ? n : TakeFreeChannel();
    if (ch < 0) return;
    Start(ch, n, true, 1, chunk, loop, s);
    // After a failed start mainChannel stays -1, so PlaybackTime gives 0.
    if (mixer[ch].owner != n) return;
    s.mainChannel = ch;
    s.length = clip.Length();
    s.elapsed = 0;
    s.loop = loop;
    s.fresh = true;
}

void SdlAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || !mixerOpen) return;
    const int ch = TakeFreeChannel();
    if (ch < 0) return;
    Start(ch, source.Channel(), false, volumeScale, chunk, false, SourceOf(source));
}

void SdlAudioBackend::Pause(const AudioSource& source) {
    const int n = source.Channel();
    // Recorded even when nothing plays, so that a one-shot started during the pause is held too.
    SourceOf(source).paused = true;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Owns(n, ch)) Mix_Pause(ch);
}

void SdlAudioBackend::UnPause(const AudioSource& source) {
    const int n = source.Channel();
    // The game resumes every channel every frame it is not paused: skip the channel scan then.
    if (!SourceOf(source).paused) return;
    SourceOf(source).paused = false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Owns(n, ch)) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(const AudioSource& source) {
    const int n = source.Channel();
    Source& s = SourceOf(source);
    // Compares the owner alone, not Owns, so channels whose voice has already ended are released
    // as well. The source's number can be given to another source later, which must not inherit
    // them.
    for (int ch = 0; ch < kChannels; ++ch)
        if (mixer[ch].owner == n) {
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            mixer[ch].owner = -1;
        }
    s.paused = false;
    s.mainChannel = -1;
    s.elapsed = 0;
}

void SdlAudioBackend::StopClip(const AudioSource& source) {
    Source& s = SourceOf(source);
    // One-shots play on. The test also keeps a voice that has taken over the old channel from
    // being halted.
    if (MainPlaying(source.Channel(), s)) {
        Mix_HaltChannel(s.mainChannel);
        mixer[s.mainChannel].owner = -1;
    }
    s.mainChannel = -1;
    s.elapsed = 0;
}

void SdlAudioBackend::SetVolume(const AudioSource& source, float volume) {
    const int n = source.Channel();
    SourceOf(source).volume = volume;
    // Each channel keeps its own scale, so one change reaches clip and one-shots in proportion: at
    // volume 0.5 a one-shot of scale 0.5 is set to 32 and the clip to 64.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Owns(n, ch)) Mix_Volume(ch, MixVolume(volume * mixer[ch].scale));
}

bool SdlAudioBackend::IsPlaying(const AudioSource& source) const {
    const Source* s = FindSource(source);
    if (!s || s->paused) return false;
    const int n = source.Channel();
    for (int ch = 0; ch < kChannels; ++ch)
        if (Owns(n, ch)) return true;
    return false;
}

float SdlAudioBackend::PlaybackTime(const AudioSource& source) const {
    const Source* s = FindSource(source);
    return s && MainPlaying(source.Channel(), *s) ? s->elapsed : 0.0f;
}

void SdlAudioBackend::Update(float unscaledDeltaTime) {
    // The mixer can't say where a channel is in its chunk, so the position is counted here.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Source& s = sources[i];
        if (s.paused || !MainPlaying(static_cast<int>(i), s)) continue;
        // The first update after Play counts no time, as on the headless backend, so the position
        // reads 0 in the frame the clip starts.
        if (s.fresh) {
            s.fresh = false;
            continue;
        }
        s.elapsed += unscaledDeltaTime;
        // A loop wraps at its length. Otherwise the mixer decides when the clip ends, and the
        // frame clock may get there first, so the position waits just below the length: 0.9999 for
        // a 1 s clip.
        if (s.loop && s.length > 0)
            s.elapsed = std::fmod(s.elapsed, s.length);
        else
            s.elapsed = std::min(s.elapsed, std::max(0.0f, s.length - kClockSlack));
    }
}
