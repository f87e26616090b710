#pragma once

namespace khana {

// Game time (scaled by timeScale) and real time, as of the current frame.
struct Clock {
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxDelta = 1.0 / 3.0;

    double time = 0;               // scaled game seconds since the world began
    double unscaledTime = 0;       // real seconds
    double deltaTime = 0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double timeScale = 1;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    unsigned long long frame = 0;
    bool inFixedStep = false;
};

}  // namespace khana
