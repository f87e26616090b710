#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// Keeps a routine alive that wakes every few frames and counts, like a scene's timed steps.
struct BenchTicker : Component {
    int ticks = 0;
    void start() override { startRoutine(run()); }
    Routine run() {
        for (;;) {
            co_await wait(0.05);
            ++ticks;
        }
    }
};

}  // namespace khana
