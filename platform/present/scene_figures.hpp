#pragma once

#include <string>
#include <vector>

namespace khana {

// What one scene cost the window while it played: the busy time of each frame (the frame's own
// work, the sleep that paces the loop left out) and the CPU time the whole process used against
// the wall time the scene lasted, the renderer's and sound's threads included.
class SceneFigures {
public:
    // Starts over for a scene beginning now.
    void begin(std::string scene, double cpuSeconds, double wallSeconds);
    void addFrame(double busySeconds) { busy_.push_back(busySeconds); }

    const std::string& scene() const { return scene_; }
    std::size_t frames() const { return busy_.size(); }
    // The busy time of the frame at the given fraction of the sorted frames (0.5 the median,
    // 0.95 the 95th percentile), by the nearest rank; 0 with no frame.
    double busyAt(double fraction) const;
    // The log's line for the scene ending at these clocks.
    std::string endLine(double cpuSeconds, double wallSeconds) const;

private:
    std::string scene_;
    std::vector<double> busy_;
    double cpuBegun_ = 0, wallBegun_ = 0;
};

// The CPU time of the whole process so far, every thread, in seconds.
double processCpuSeconds();

}  // namespace khana
