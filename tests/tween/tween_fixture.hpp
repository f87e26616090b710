/*
 * Base fixture for the tween tests: it steps a world by hand in fixed 1/60 s frames and collects
 * reported faults for a test to inspect.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"

namespace khana::testing {

// A world with one object, driven frame by frame at 60 frames a second.
struct TweenTest : ::testing::Test {
    // Must stay declared before obj, whose initializer creates an object in it.
    World world;
    Object& obj = world.createObject("obj");
    std::vector<std::string> faults;

    TweenTest() {
        world.onFault = [this](const std::string& f) { faults.push_back(f); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    unsigned long long frame() const { return world.clock().frame; }
    // A world without a TweenSystem counts as zero running tweens.
    std::size_t running() const {
        auto* s = world.system<TweenSystem>();
        return s ? s->count() : 0;
    }
};

inline void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace khana::testing
