/*
 * One function-local mutex, built on first use, is held across either SDL call, so a start and a
 * stop cannot overlap.
 */
#include "platform/backend/sdl/SdlSubsystems.h"

#include <mutex>

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

bool SdlSubsystems::Init(Uint32 flags) {
    const std::lock_guard<std::mutex> hold(Lock());
    return SDL_InitSubSystem(flags) == 0;
}

void SdlSubsystems::Quit(Uint32 flags) {
    const std::lock_guard<std::mutex> hold(Lock());
    SDL_QuitSubSystem(flags);
}
