// The figures the window logs when a scene ends: the arithmetic, not the timing.
#include "platform/present/scene_figures.hpp"

#include <gtest/gtest.h>

using namespace khana;

namespace {

SceneFigures playedFrames(const std::vector<double>& ms) {
    SceneFigures f;
    f.begin("1.Menu", 0, 0);
    for (double m : ms) f.addFrame(m / 1000);
    return f;
}

}  // namespace

TEST(SceneFiguresTest, MedianAndNinetyFifthPercentileAreTheFramesAtThoseRanks) {
    struct Case {
        std::vector<double> ms;
        double median, p95;
    };
    std::vector<double> hundred;
    // 1..100 ms given in reverse, so the order they came in cannot decide.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    const Case cases[] = {
        {{}, 0, 0},
        {{7}, 7, 7},
        {{3, 1, 2}, 2, 3},
        {{4, 1, 3, 2}, 2, 4},
        {hundred, 50, 95},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 40}, 5, 5},  // one slow frame in twenty is past p95
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 40, 40}, 5, 40},
    };
    for (const Case& c : cases) {
        SceneFigures f = playedFrames(c.ms);
        EXPECT_EQ(f.frames(), c.ms.size());
        EXPECT_DOUBLE_EQ(f.busyAt(0.5) * 1000, c.median) << c.ms.size() << " frames";
        EXPECT_DOUBLE_EQ(f.busyAt(0.95) * 1000, c.p95) << c.ms.size() << " frames";
    }
}

TEST(SceneFiguresTest, EndLineGivesTheScenesBusyTimesAndItsCpuTimeASecond) {
    SceneFigures f;
    f.begin("2.Biryani", 10.0, 100.0);  // CPU and wall clocks as the scene began
    for (double ms : {4.1, 3.0, 6.3, 4.5, 2.0}) f.addFrame(ms / 1000);
    // 2.1 CPU seconds over 5 wall seconds.
    EXPECT_EQ(f.endLine(12.1, 105.0), "window: scene \"2.Biryani\" ended: busy a frame median 4.1 ms, p95 6.3 ms; CPU 0.42 a second");

    f.begin("3.RiceBowl", 20.0, 200.0);
    EXPECT_EQ(f.frames(), 0u) << "a new scene starts with no frames";
    f.addFrame(0.010);
    EXPECT_EQ(f.endLine(20.0, 200.0), "window: scene \"3.RiceBowl\" ended: busy a frame median 10.0 ms, p95 10.0 ms; CPU 0.00 a second")
        << "no wall time gone: no CPU rate rather than a division by zero";
}
