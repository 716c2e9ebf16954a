#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/BlockPool.h"
#include "platform/core/Coroutine.h"

// A timed routine: a C++20 coroutine returned by a component's member function and
// started with Component::StartRoutine. The first step runs inside the start call;
// `co_await Wait(s)` waits s seconds of scaled game time, `co_await NextFrame()`
// one frame. Routines are resumed after the per-frame steps and end with their
// object's deactivation or destruction. Frames come from BlockPool, so starting
// one every frame does not reach the heap.
class Routine {
public:
    struct promise_type {
        double wakeTime = 0;
        std::uint64_t wakeFrame = 0;
        bool unscaled = false;

        static void* operator new(std::size_t n) { return BlockPool::Allocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept { BlockPool::Free(p, n); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, nullptr); }

private:
    Handle handle;
};

// Waits `seconds` of scaled game time (standing still while paused). Always at least one frame.
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time: for menus and overlays that run while the game is paused.
struct WaitUnscaled {
    explicit WaitUnscaled(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;
