#include "platform/tween/curves.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace khana;

namespace {

TEST(Jump, FollowsTheHopFormula) {
    struct Row {
        Vec3 from, to;
        float power;
        int jumps;
        float u;
        Vec3 expected;
    };
    // x = x0 + (x1 - x0) u;  p = frac(u N);  y = y0 + 4 J p (1 - p) + (y1 - y0) u (2 - u).
    const Row rows[] = {
        {{0, 0, 0}, {2, 1, 0}, 1, 1, 0.5f, {1, 1 + 0.75f, 0}},
        {{0, 0, 0}, {2, 1, 0}, 1, 1, 0.25f, {0.5f, 4 * 0.25f * 0.75f + 0.25f * 1.75f, 0}},
        {{1, -1, 0}, {-3, 0.86f, 2}, 2, 1, 0.8f, {1 - 4 * 0.8f, -1 + 8 * 0.8f * 0.2f + 1.86f * 0.8f * 1.2f, 1.6f}},
        // Two hops: the first lands at u = 0.5 on the drift, the second peaks at u = 0.75.
        {{0, 0, 0}, {4, 0, 0}, 1, 2, 0.5f, {2, 0, 0}},
        {{0, 0, 0}, {4, 2, 0}, 0.5f, 2, 0.75f, {3, 4 * 0.5f * 0.5f * 0.5f + 2 * 0.75f * 1.25f, 0}},
        // Fewer than one jump counts as one.
        {{0, 0, 0}, {2, 0, 0}, 1, 0, 0.5f, {1, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, 1, -3, 0.5f, {1, 1, 0}},
    };
    for (const Row& r : rows) {
        Vec3 p = jumpPoint(r.from, r.to, r.power, r.jumps, r.u);
        EXPECT_NEAR(p.x, r.expected.x, 1e-5) << "u " << r.u << " jumps " << r.jumps;
        EXPECT_NEAR(p.y, r.expected.y, 1e-5) << "u " << r.u << " jumps " << r.jumps;
        EXPECT_NEAR(p.z, r.expected.z, 1e-5) << "u " << r.u << " jumps " << r.jumps;
    }
}

TEST(Jump, LandsExactlyOnTheEnd) {
    const Vec3 to{0.1f, 0.86f, 0};
    for (int jumps : {1, 2, 3}) EXPECT_EQ(jumpPoint({-3.3f, 1.7f, 0}, to, 2, jumps, 1), to);
    EXPECT_EQ(jumpPoint({-3.3f, 1.7f, 0}, to, 2, 1, 0), (Vec3{-3.3f, 1.7f, 0}));
}

TEST(Punch, SegmentCountFollowsVibratoAndDuration) {
    EXPECT_EQ(punchSegments(10, 0.5f), 5);
    EXPECT_EQ(punchSegments(10, 0.3f), 3);  // 10 x 0.3f rounds just below 3
    EXPECT_EQ(punchSegments(10, 1), 10);
    EXPECT_EQ(punchSegments(1, 0.1f), 2);  // never fewer than two
    EXPECT_EQ(punchSegments(1, 1), 2);
    EXPECT_EQ(punchSegments(0, 5), 2);
}

TEST(Punch, FollowsTheSegmentFormula) {
    // n = 3: segments of 1/6, 1/3, 1/2 aiming at 1, -e (1 - 1/3), 0; each out-quad from the last.
    const float e = 0.5f;
    struct Sample {
        float u, expected;
    };
    const Sample three[] = {
        {0, 0},           {1 / 12.f, 0.75f},
        {1 / 6.f, 1},     {1 / 3.f, 1 + (-1 / 3.f - 1) * 0.75f},
        {0.5f, -1 / 3.f}, {0.75f, -1 / 3.f + (1 / 3.f) * 0.75f},
        {1, 0},
    };
    for (const Sample& s : three) EXPECT_NEAR(punchFactor(3, e, s.u), s.expected, 1e-5) << "u " << s.u;

    // n = 5, e = 1: lengths 2, 4, 6, 8, 10 thirtieths; targets 1, -0.8, 0.6, -0.4, 0.
    const Sample five[] = {
        {2 / 30.f, 1},
        {6 / 30.f, -0.8f},
        {9 / 30.f, -0.8f + 1.4f * 0.75f},
        {12 / 30.f, 0.6f},
        {20 / 30.f, -0.4f},
        {25 / 30.f, -0.4f + 0.4f * 0.75f},
        {1, 0},
    };
    for (const Sample& s : five) EXPECT_NEAR(punchFactor(5, 1, s.u), s.expected, 1e-5) << "u " << s.u;
}

TEST(Punch, ElasticityZeroNeverSwingsBackPastTheRest) {
    for (float u = 0; u <= 1; u += 0.01f) EXPECT_GE(punchFactor(6, 0, u), -1e-6f) << "u " << u;
    EXPECT_NEAR(punchFactor(6, 2, 0.1f), punchFactor(6, 1, 0.1f), 1e-6);  // elasticity is capped at 1
}

TEST(Rotation, ShortestTurn) {
    struct Row {
        float from, to, turn;
    };
    const Row rows[] = {
        {0, 90, 90},      {350, 10, 20}, {10, 350, -20},        {0, 270, -90}, {720, 45, 45},
        {-170, 170, -20}, {0, -30, -30}, {90, 90 + 360 * 3, 0}, {0, 180, 180},
    };
    for (const Row& r : rows) EXPECT_NEAR(shortestTurn(r.from, r.to), r.turn, 1e-4) << r.from << " -> " << r.to;
}

}  // namespace
