#pragma once
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace eng {

// A timed sequence: a C++20 coroutine that the engine resumes when its wait is over.
//
//   eng::Sequence Blink() {
//       co_await eng::WaitSeconds{0.5f};   // game time, at least one frame
//       co_await eng::NextFrame{};         // exactly one frame, whatever the time scale
//   }
//
// Started through Component::startSequence, by name or as a value; stopped by name, all at once, or
// with its component.
class Sequence {
public:
    enum class Wait : uint8_t { None, Frame, GameSeconds, UnscaledSeconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;    // time at which the wait is over
        uint64_t frame = 0;  // frame on which it began to wait
        std::function<bool()> condition;
        coro::coroutine_handle<promise_type> child;  // a nested sequence being awaited
        bool done = false;

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a sequence runs it as a nested part of the awaiting one.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Waits seconds of game time: stands still while the time scale is 0, and always lasts at least one
// frame, however short.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled time (goes on while the game is paused).
struct WaitUnscaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested once a frame, when sequences resume.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
