#pragma once
#include <memory>
#include <string>

class AudioBackend;

// A sound device that opens away from the frame loop, so that no frame waits for it. The
// audio system asks once a frame and never waits; until the device is open the headless
// backend stands in and keeps what the game asked for (AudioSystem::OpenDevice).
class AudioDeviceOpening {
public:
    enum class State { Opening, Open, Failed };

    virtual ~AudioDeviceOpening() = default;
    // Never waits.
    virtual State Poll() = 0;
    // The device's backend once Poll says Open; null after the first call.
    virtual std::unique_ptr<AudioBackend> TakeBackend() = 0;
    // Why there is no device, once Poll says Failed.
    virtual std::string Error() const = 0;
};
