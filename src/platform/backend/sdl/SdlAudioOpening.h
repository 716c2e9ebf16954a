#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioDeviceOpening.h"

class SdlAudioBackend;

// Opens the sound device through SdlAudioBackend on a thread of its own, and decodes the
// clips of the clip folder there, so that the window and its first frames wait for
// neither. The thread touches nothing of the game's: the backend is handed over whole
// once it is ready, and without a device the thread goes on to shut SDL's audio down
// again (up to about 0.1 s), which the destructor waits for.
class SdlAudioOpening : public AudioDeviceOpening {
public:
    explicit SdlAudioOpening(std::string clipFolder);
    ~SdlAudioOpening() override;
    SdlAudioOpening(const SdlAudioOpening&) = delete;
    SdlAudioOpening& operator=(const SdlAudioOpening&) = delete;

    State Poll() override;
    std::unique_ptr<AudioBackend> TakeBackend() override;
    std::string Error() const override;

private:
    void Run();

    std::string folder;
    std::unique_ptr<SdlAudioBackend> backend;  // the thread's until `state` leaves Opening
    std::string error;                         // likewise
    std::atomic<State> state{State::Opening};
    std::thread worker;
};
