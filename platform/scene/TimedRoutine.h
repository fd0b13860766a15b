#pragma once

#include "platform/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// Waits a routine can suspend on.
struct WaitSeconds {
    float seconds; // scaled game time; 0 or less resumes next frame
};
struct NextFrame {};
struct EndOfFrame {}; // after this frame's rendering, in the order the routines were started

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct RoutineHandle {
    std::uint64_t id = 0; // 0: no routine
    explicit operator bool() const { return id != 0; }
};

// A routine that runs across frames, written as a C++20 coroutine:
//
//     TimedRoutine Blink() { co_await WaitSeconds{0.5f}; ...; co_await NextFrame{}; }
//
// It does nothing until a component starts it (Component::StartRoutine), which ties it to that
// component: it stops for good when the component's object is deactivated or destroyed.
class TimedRoutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;        // game time, for WaitSeconds
        std::int64_t waitFrame = 0; // frame in which the routine suspended
        bool suspendedAtEndOfFrame = false;
        std::exception_ptr error;

        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            WaitKind kind;
            float seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept { promise.Suspend(kind, seconds); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) { return {*this, WaitKind::Seconds, w.seconds}; }
        Awaiter await_transform(NextFrame) { return {*this, WaitKind::NextFrame, 0}; }
        Awaiter await_transform(EndOfFrame) { return {*this, WaitKind::EndOfFrame, 0}; }

        void Suspend(WaitKind kind, float seconds) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

} // namespace engine
