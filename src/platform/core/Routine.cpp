/*
 * Suspending stores the clock choice, wake time and earliest frame in the coroutine's promise; the
 * frame number makes even a zero wait last until the next frame.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = false;
    p.wakeTime = Time::TimeExact() + seconds;
    p.wakeFrame = Time::FrameCount() + 1;
}

void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = true;
    p.wakeTime = Time::UnscaledTimeExact() + seconds;
    p.wakeFrame = Time::FrameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = false;
    // Time zero has already been reached, so only the frame number holds it back.
    p.wakeTime = 0;
    p.wakeFrame = Time::FrameCount() + 1;
}
