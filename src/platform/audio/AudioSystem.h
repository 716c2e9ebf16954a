#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"

class AudioBackend;
class AudioClip;
class AudioSource;
class HeadlessAudioBackend;

// Owns the sound backend, the clip library and the register of sources.
//
// The backend is headless (silent, recording what was asked) unless the program
// hands in a device backend at start (UseBackend). Clips are files in the clip folder named after the clip,
// with any supported extension (.ogg, .wav); each is decoded once and kept for the
// life of the system, so clip pointers held by the game never dangle.
class AudioSystem : public FrameSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system: Current() asserts there is one.
    static AudioSystem* TryCurrent();
    static AudioSystem& Current();

    // Plays through `next` from now on: sources and clips move over, what was playing
    // stops, which is why the program chooses its backend before the first scene.
    void UseBackend(std::unique_ptr<AudioBackend> next);
    // Whether a sound device plays (false while headless).
    bool OnDevice() const;
    AudioBackend& Backend() { return *backend; }
    // The headless backend when it is the one in use (tests read its record), else null.
    HeadlessAudioBackend* Headless() const { return headless; }

    // The clip with this name, loaded on first use. Null, and one log line per call,
    // when no file carries the name or the file can't be decoded.
    AudioClip* LoadClip(std::string_view name);
    // Where clips are looked for; the assets' sounds folder by default. Clips already
    // loaded stay as they are; names not found before are looked for again.
    void SetClipFolder(std::string folder);
    const std::string& ClipFolder() const { return clipFolder; }
    // Clips asked for so far that loaded, and the names that no file carried.
    int LoadedClips() const;
    std::vector<std::string> MissingClips() const;

    // Advances the backend on unscaled time, so sound plays on through a pause.
    void LateUpdate(float unscaledDeltaTime) override;

    // Source register, used by AudioSource.
    void OpenSource(AudioSource& source);
    void CloseSource(AudioSource& source);

private:
    std::unique_ptr<AudioBackend> backend;
    HeadlessAudioBackend* headless = nullptr;
    std::string clipFolder;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;  // null: no such clip
    std::vector<AudioSource*> sources;                                     // by channel; null: free
};
