#pragma once
#include "platform/time/coroutine.hpp"
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace khana {

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, Seconds, RealSeconds, Frame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
    // Stamped by the scheduler when the routine suspends: the frame and clock it waited on.
    bool stamped = false;
    unsigned long long frame = 0;
    double from = 0;
};

// A timed routine: a C++20 coroutine that suspends on waits and is resumed by the frame loop.
//
//     Routine Pot::pour() {
//         co_await wait(1);          // one game second
//         co_await nextFrame();
//         co_await waitUntil([&] { return done; });
//         co_await other();          // runs another routine to its end
//     }
//
// A Routine is lazy until started with Component::startRoutine (or awaited): its first
// step then runs at once.
class Routine {
public:
    struct promise_type {
        Wait wait;
        co::coroutine_handle<promise_type> child;   // routine this one is awaiting
        co::coroutine_handle<promise_type> parent;  // routine awaiting this one
        co::coroutine_handle<promise_type> next;    // to resume once this one stops (co::runChain)
        std::exception_ptr error;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) parent.promise().child = {};
                h.promise().next = parent;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it as a sub-step: it starts now and the caller resumes
    // when it ends. A fault inside it travels up to the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(co::coroutine_handle<promise_type> caller) noexcept {
        h_.promise().parent = caller;
        caller.promise().child = h_;
        caller.promise().next = h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// The awaitables. Every one of them resumes on a later frame, even wait(0).
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Templates, so that wait(0) is an exact match and never the C library's wait(int*).
template <class T>
    requires std::is_arithmetic_v<T>
WaitAwaiter wait(T gameSeconds) {
    return {Wait{Wait::Kind::Seconds, static_cast<double>(gameSeconds), {}}};
}
template <class T>
    requires std::is_arithmetic_v<T>
WaitAwaiter waitReal(T realSeconds) {
    return {Wait{Wait::Kind::RealSeconds, static_cast<double>(realSeconds), {}}};
}
inline WaitAwaiter nextFrame() { return {Wait{Wait::Kind::Frame, 0, {}}}; }
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace khana
