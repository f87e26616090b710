#include "platform/present/browser_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

namespace khana {

namespace {

struct PageLoop {
    std::unique_ptr<GameWindow> window;
    std::function<void(int)> ended;
};

void stepPage(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    bool going = false;
    // Nothing may leave a frame of the browser's timer: the page would stop there in silence.
    try {
        going = loop->window->step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "khana: the game stopped: %s\n", e.what());
    }
    if (going) return;
    emscripten_cancel_main_loop();
    loop->window.reset();
    auto ended = std::move(loop->ended);
    delete loop;
    if (ended) ended(0);
}

}  // namespace

void runWindowInPage(std::function<World*()> makeWorld, WindowOptions options, int noWorldStatus,
                     std::function<void(int status)> ended) {
    int status = 1;
    auto window = GameWindow::open(makeWorld, options, noWorldStatus, status);
    if (!window) {
        if (ended) ended(status);
        return;
    }
    auto* loop = new PageLoop{std::move(window), std::move(ended)};
    // Frames come from the browser's animation timer (0: as the display refreshes); the false
    // returns to the browser now instead of unwinding the caller's stack.
    emscripten_set_main_loop_arg(stepPage, loop, 0, false);
}

void reportEndToPage(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM({ if (Module.khanaEnded) Module.khanaEnded($0); }, status);
}

}  // namespace khana

#else

namespace khana {

// The desktop has no page: its window loop runs in runWindow.
void runWindowInPage(std::function<World*()> makeWorld, WindowOptions options, int noWorldStatus,
                     std::function<void(int status)> ended) {
    int status = runWindow(makeWorld, options, noWorldStatus);
    if (ended) ended(status);
}
void reportEndToPage(int) {}

}  // namespace khana

#endif
