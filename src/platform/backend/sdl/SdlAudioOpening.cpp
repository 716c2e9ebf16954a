#include "platform/backend/sdl/SdlAudioOpening.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace {
// ALSA writes each step of a failed device search to stderr itself. Its error handler
// becomes one that says nothing unless the log is verbose; stderr itself is left alone,
// as the main thread goes on writing to it meanwhile. (Not for the browser's build,
// which opens its device otherwise and can't look symbols up.)
void AlsaSays(const char* file, int line, const char* function, int err, const char* format, ...) {
    if (!Log::Verbose()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "ALSA lib %s:%d:(%s) %s%s%s\n", file, line, function, text, err ? ": " : "",
                 err ? std::strerror(err < 0 ? -err : err) : "");
}

void QuietAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        // ALSA is in the process already (the mixer's libraries link it) or not used at all.
        if (void* set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
            reinterpret_cast<SetHandler>(set)(&AlsaSays);
    });
}
}  // namespace

SdlAudioOpening::SdlAudioOpening(std::string clipFolder) : folder(std::move(clipFolder)) {
    try {
        worker = std::thread([this] {
            Run();
            // SDL keeps per-thread data (its error text) for threads it did not start.
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the device opens here, late but not never.
        Run();
    }
}

SdlAudioOpening::~SdlAudioOpening() {
    if (worker.joinable()) worker.join();
}

void SdlAudioOpening::Run() {
    QuietAlsa();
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
