#include "platform/backend/sdl/SdlAudioOpening.h"

#include <system_error>
#include <utility>

#include "platform/backend/sdl/SdlAudioBackend.h"

SdlAudioOpening::SdlAudioOpening(std::string clipFolder) : folder(std::move(clipFolder)) {
    try {
        worker = std::thread(&SdlAudioOpening::Run, this);
    } catch (const std::system_error&) {
        // No thread to be had: the device opens here, late but not never.
        Run();
    }
}

SdlAudioOpening::~SdlAudioOpening() {
    if (worker.joinable()) worker.join();
}

void SdlAudioOpening::Run() {
    auto sdl = std::make_unique<SdlAudioBackend>();
    std::string why;
    if (sdl->Open(why)) {
        sdl->DecodeFolder(folder);
        backend = std::move(sdl);
        state.store(State::Open, std::memory_order_release);
        return;
    }
    error = why;
    state.store(State::Failed, std::memory_order_release);
    // The game hears of the failure at once; shutting SDL's audio down again takes a while.
    sdl.reset();
}

AudioDeviceOpening::State SdlAudioOpening::Poll() { return state.load(std::memory_order_acquire); }

std::unique_ptr<AudioBackend> SdlAudioOpening::TakeBackend() {
    if (Poll() != State::Open) return nullptr;
    return std::move(backend);
}

std::string SdlAudioOpening::Error() const {
    return state.load(std::memory_order_acquire) == State::Failed ? error : std::string();
}
