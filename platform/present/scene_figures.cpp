/*
 * Gathers the busy time of each frame in a scene and sums the scene up in one log line. begin()
 * keeps the starting clocks that endLine() subtracts from its own, so both need readings of the
 * same clocks.
 */
#include "platform/present/scene_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace khana {

void SceneFigures::begin(std::string scene, double cpuSeconds, double wallSeconds) {
    scene_ = std::move(scene);
    busy_.clear();
    cpuBegun_ = cpuSeconds;
    wallBegun_ = wallSeconds;
}

double SceneFigures::busyAt(double fraction) const {
    if (busy_.empty()) return 0;
    std::vector<double> sorted = busy_;
    // Nearest rank: the smallest frame that at least this fraction of the frames do not exceed.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // With 10 frames, 0.95 gives rank 10 and index 9; a fraction of 0 gives rank 0, raised to 1 so
    // the subtraction cannot wrap.
    std::size_t at = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

std::string SceneFigures::endLine(double cpuSeconds, double wallSeconds) const {
    double wall = wallSeconds - wallBegun_;
    // Can pass 1 with several threads: 3 CPU seconds over 2 wall seconds is 1.50.
    double cpu = wall > 0 ? (cpuSeconds - cpuBegun_) / wall : 0;
    char line[256];
    std::snprintf(line, sizeof line, "busy a frame median %.1f ms, p95 %.1f ms; CPU %.2f a second", busyAt(0.5) * 1000,
                  busyAt(0.95) * 1000, cpu);
    return "window: scene \"" + scene_ + "\" ended: " + line;
}

double processCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace khana
