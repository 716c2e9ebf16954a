/*
 * Simulates playback on a clock alone: requests change a per-source channel and are written to the
 * event record, and Update ages the voices and drops those whose clip has run out. Channels are
 * indexed by the number the audio system gives a source, so a source must have its number before
 * any request reaches ChannelOf. Clip lengths come from the file headers. Sounding and Paused
 * expose the live state so that a device backend can take over from it.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioSource.h"

namespace {
// Float frame times add up a little short of whole seconds; this keeps a 1 s clip
// from lasting one frame more than 60 frames of 1/60 s.
constexpr float kClockSlack = 1e-4f;
}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend() { record.reserve(kRecordCapacity); }

std::vector<AudioEvent> HeadlessAudioBackend::Events() const {
    // Until the ring is full the vector is already in order. After that recordNext marks the
    // oldest event: at 3, entries 3 to 4095 come first, then 0 to 2.
    if (record.size() < kRecordCapacity) return record;
    std::vector<AudioEvent> ordered(record.begin() + recordNext, record.end());
    ordered.insert(ordered.end(), record.begin(), record.begin() + recordNext);
    return ordered;
}

void HeadlessAudioBackend::ClearEvents() {
    record.clear();
    recordNext = 0;
}

void HeadlessAudioBackend::Record(const AudioSource& source, AudioAction action, std::string_view clip,
                                  bool loop, float volume) {
    AudioEvent e;
    e.source = &source;
    e.sourceName = ChannelOf(source).name;
    e.clip = clip;
    e.action = action;
    e.loop = loop;
    e.volume = volume;
    if (record.size() < kRecordCapacity) {
        record.push_back(e);
        return;
    }
    record[recordNext] = e;
    recordNext = (recordNext + 1) % kRecordCapacity;
}

bool HeadlessAudioBackend::LoadClip(const std::string& path, void*& data, float& length) {
    data = nullptr;
    // No samples are kept, so the clip's data stays null and its length is all the clock needs.
    return AudioFileInfo::ReadLength(path, length);
}

void HeadlessAudioBackend::FreeClip(void*) {}

HeadlessAudioBackend::Channel& HeadlessAudioBackend::ChannelOf(const AudioSource& source) {
    const auto index = static_cast<std::size_t>(source.Channel());
    // Growing may move the channels, so a reference from here must not be held while another
    // source's channel is created. Record asks again for the same source, which never grows the
    // vector.
    if (index >= channels.size()) channels.resize(index + 1);
    return channels[index];
}

// Unlike ChannelOf this never creates a channel. A source numbered -1 turns into a huge index and
// gives null, as does a closed channel.
const HeadlessAudioBackend::Channel* HeadlessAudioBackend::FindChannel(const AudioSource& source) const {
    const auto index = static_cast<std::size_t>(source.Channel());
    return index < channels.size() && channels[index].open ? &channels[index] : nullptr;
}

void HeadlessAudioBackend::OpenSource(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    const std::string_view name = source.gameObject ? std::string_view(source.gameObject->Name()) : "";
    // Events hold only a view of the name. Elements of a std::set don't move and none is erased
    // here, so the view stays valid after the scene object is gone.
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    c.open = true;
    c.paused = false;
    c.mainPlaying = false;
    c.volume = 1;
    c.oneShots.clear();
    c.name = *it;
}

void HeadlessAudioBackend::CloseSource(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    c.open = false;
    c.mainPlaying = false;
    c.oneShots.clear();
}

void HeadlessAudioBackend::Play(const AudioSource& source, const AudioClip& clip, bool loop) {
    Channel& c = ChannelOf(source);
    // The pause covers the whole channel, so starting a clip also lets held one-shots run on.
    c.paused = false;
    c.mainPlaying = true;
    c.main = Voice{&clip, 1, 0, loop, true};
    Record(source, AudioAction::Play, clip.Name(), loop, c.volume);
}

void HeadlessAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    Channel& c = ChannelOf(source);
    c.oneShots.push_back(Voice{&clip, volumeScale, 0, false, true});
    Record(source, AudioAction::PlayOneShot, clip.Name(), false, c.volume * volumeScale);
}

void HeadlessAudioBackend::Pause(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    c.paused = true;
    Record(source, AudioAction::Pause, {}, false, c.volume);
}

void HeadlessAudioBackend::UnPause(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    // The game resumes every channel every frame it is not paused: only a real resume is news.
    if (!c.paused) return;
    c.paused = false;
    Record(source, AudioAction::UnPause, {}, false, c.volume);
}

void HeadlessAudioBackend::Stop(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    c.paused = false;
    c.mainPlaying = false;
    c.oneShots.clear();
    Record(source, AudioAction::Stop, {}, false, c.volume);
}

void HeadlessAudioBackend::StopClip(const AudioSource& source) {
    Channel& c = ChannelOf(source);
    if (!c.mainPlaying) return;
    c.mainPlaying = false;
    c.main.elapsed = 0;
    Record(source, AudioAction::StopClip, {}, false, c.volume);
}

void HeadlessAudioBackend::SetVolume(const AudioSource& source, float volume) {
    Channel& c = ChannelOf(source);
    // Channels open at volume 1, so a source at full volume adds no event when it opens.
    if (volume == c.volume) return;  // only changes are worth a line in the record
    c.volume = volume;
    Record(source, AudioAction::Volume, {}, false, volume);
}

bool HeadlessAudioBackend::IsPlaying(const AudioSource& source) const {
    const Channel* c = FindChannel(source);
    return c && !c->paused && (c->mainPlaying || !c->oneShots.empty());
}

float HeadlessAudioBackend::PlaybackTime(const AudioSource& source) const {
    const Channel* c = FindChannel(source);
    return c && c->mainPlaying ? c->main.elapsed : 0.0f;
}

std::vector<HeadlessAudioBackend::SoundingVoice> HeadlessAudioBackend::Sounding(
    const AudioSource& source) const {
    std::vector<SoundingVoice> voices;
    const Channel* c = FindChannel(source);
    if (!c) return voices;
    if (c->mainPlaying) voices.push_back({c->main.clip, c->main.elapsed, 1, c->main.loop, true});
    for (const Voice& v : c->oneShots) voices.push_back({v.clip, v.elapsed, v.scale, false, false});
    return voices;
}

bool HeadlessAudioBackend::Paused(const AudioSource& source) const {
    const Channel* c = FindChannel(source);
    return c && c->paused;
}

// Returns whether the voice still sounds. The first update after a start only clears `fresh`. A 1
// s loop at 0.99 that advances by 0.02 wraps to 0.01; without loop it would have ended. A clip of
// length 0 ends on its second update.
bool HeadlessAudioBackend::Advance(Voice& voice, float dt) {
    if (voice.fresh) {
        voice.fresh = false;
        return true;
    }
    voice.elapsed += dt;
    const float length = voice.clip ? voice.clip->Length() : 0;
    if (voice.loop) {
        if (length > 0) voice.elapsed = std::fmod(voice.elapsed, length);
        return true;
    }
    return voice.elapsed < length - kClockSlack;
}

void HeadlessAudioBackend::Update(float unscaledDeltaTime) {
    for (Channel& c : channels) {
        // A paused channel is skipped entirely, so its voices keep both their elapsed time and
        // their `fresh` mark.
        if (!c.open || c.paused) continue;
        if (c.mainPlaying && !Advance(c.main, unscaledDeltaTime)) {
            c.mainPlaying = false;
            c.main.elapsed = 0;
        }
        for (std::size_t i = 0; i < c.oneShots.size();) {
            if (Advance(c.oneShots[i], unscaledDeltaTime)) {
                ++i;
            } else {
                // The last voice fills the gap and `i` stays put, so the moved voice is still
                // advanced this frame. One-shots therefore don't keep their starting order.
                c.oneShots[i] = c.oneShots.back();
                c.oneShots.pop_back();
            }
        }
    }
}
