#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace khana::automation {

// A script step as a coroutine: `co_await frame()` hands one frame to the world and resumes
// after it; `co_await other()` runs a sub-step to its end. The runner resumes the innermost
// step before each frame, so a step is written as the sequence it performs.
class PlayTask {
public:
    struct promise_type {
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        PlayTask get_return_object() { return PlayTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto p = h.promise().parent;
                if (!p) return std::noop_coroutine();
                p.promise().child = {};
                return p;
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
        leaf.resume();
        if (h_.done() && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }

    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        h_.promise().parent = caller;
        caller.promise().child = h_;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }

private:
    Handle h_;
};

// Suspends the step until the next frame has run.
inline std::suspend_always frame() { return {}; }

}  // namespace khana::automation
