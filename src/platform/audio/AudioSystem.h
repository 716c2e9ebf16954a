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
class AudioDeviceOpening;
class AudioSource;
class HeadlessAudioBackend;

// Owns the sound backend, the clip library and the register of sources.
//
// The backend is headless (silent, recording what was asked) unless the program
// hands in a device backend (UseBackend), or a device that is still opening (OpenDevice).
// Clips are files in the clip folder named after the clip, with any supported extension
// (kClipExtensions); each is decoded once and kept for the life of the system, so clip
// pointers held by the game never dangle.
class AudioSystem : public FrameSystem {
public:
    // Looked for in this order when a clip is asked for by name.
    static constexpr const char* kClipExtensions[] = {".ogg", ".wav"};
    // How long ago a sound may have started on the headless backend and still be played
    // when the device takes over: a quarter of a second late still sounds like the answer
    // to what caused it, later it would sound out of place. Loops always carry over.
    static constexpr float kLateStartLimit = 0.25f;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system: Current() asserts there is one.
    static AudioSystem* TryCurrent();
    static AudioSystem& Current();

    // Plays through `next` from now on: sources, their volumes and clips move over. When
    // the headless backend stood in, what it plays carries over: loops start from their
    // beginning, other sounds only if they started at most kLateStartLimit ago, and a
    // paused source stays paused.
    void UseBackend(std::unique_ptr<AudioBackend> next);
    // Plays through the device `opening` brings as soon as a frame finds it open (the
    // headless backend stands in until then). Without a device: one log line, and the game
    // plays on silently. The opening is kept, and waited for, until the system goes.
    void OpenDevice(std::unique_ptr<AudioDeviceOpening> opening);
    // Waits until the device is open or known to be missing (at most `maxSeconds`), and
    // takes it; for reports written at the end of a run, never in play.
    void SettleDevice(double maxSeconds = 5);
    // The one line a player reads when there is no sound device, and why, as a detail.
    static void ReportNoDevice(const std::string& error);
    // Whether a sound device plays (false while headless, also while the device opens).
    bool OnDevice() const;
    bool DeviceOpening() const { return opening && !openingSettled; }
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
    // Takes the device once it is open, or reports that there is none.
    void CheckOpening();

    std::unique_ptr<AudioBackend> backend;
    HeadlessAudioBackend* headless = nullptr;
    std::string clipFolder;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;  // null: no such clip
    std::vector<AudioSource*> sources;                                     // by channel; null: free
    std::unique_ptr<AudioDeviceOpening> opening;
    bool openingSettled = false;
};
