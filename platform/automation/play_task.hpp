#pragma once
#include <exception>
#include <utility>

#include "platform/time/coroutine.hpp"

namespace khana::automation {

// A script step as a coroutine: `co_await frame()` hands one frame to the world and resumes
// after it; `co_await other()` runs a sub-step to its end. The runner resumes the innermost
// step before each frame, so a step is written as the sequence it performs.
class PlayTask {
public:
    struct promise_type {
        co::coroutine_handle<promise_type> child;
        co::coroutine_handle<promise_type> parent;
        co::coroutine_handle<promise_type> next;  // to resume once this one stops (co::runChain)
        std::exception_ptr error;

        PlayTask get_return_object() { return PlayTask(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                auto p = h.promise().parent;
                if (p) p.promise().child = {};
                h.promise().next = p;
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    PlayTask() = default;
    explicit PlayTask(Handle h) : h_(h) {}
    PlayTask(PlayTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    PlayTask& operator=(PlayTask&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    PlayTask(const PlayTask&) = delete;
    PlayTask& operator=(const PlayTask&) = delete;
    ~PlayTask() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }

    // Runs the innermost unfinished part until it waits for a frame or everything ends.
    // An exception escaping a step comes out here.
    void resume() {
        if (done()) return;
        Handle leaf = h_;
        while (leaf.promise().child) leaf = leaf.promise().child;
        co::runChain(leaf);
        if (h_.done() && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle caller) noexcept {
        h_.promise().parent = caller;
        caller.promise().child = h_;
        caller.promise().next = h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }

private:
    Handle h_;
};

// Suspends the step until the next frame has run.
inline co::suspend_always frame() { return {}; }

}  // namespace khana::automation
