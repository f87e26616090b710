/*
 * Checks the engine's easing curves against closed formulas computed here in double precision. The
 * table pairs an Ease value with its formula; one test compares the two at inner sample times,
 * another demands exact values at and beyond both ends, and the last checks how far the back
 * curves overshoot. A curve missing from the table is not covered by the first two tests.
 */
#include "platform/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace khana;

namespace {

// The curves written out in their closed forms, independently of the engine's code.
constexpr double kPiD = 3.14159265358979323846;
// Overshoot constant of the back curves, shared by the table and the overshoot test; it makes the
// in-back curve dip to about -0.1.
constexpr double s = 1.70158;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d. The later three bottom out
// at 0.75, 0.9375 and 0.984375. At t = 2/d, for example, the second gives 7.5625 (0.5/2.75)^2 +
// 0.75 = 0.25 + 0.75 = 1.
double outBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct Curve {
    Ease ease;
    const char* name;
    std::function<double(double)> f;
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPiD / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPiD / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPiD * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, "InExpo", [](double t) { return std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * kPiD / 3); }},
    {Ease::OutElastic, "OutElastic",
     [](double t) { return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * kPiD / 3) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         // The halves join at 0.5: at t = 0.5 the sine's argument is (10 - 11.125) 2 pi / 4.5 =
         // -pi/2, so the first form gives 1/2 and the second -1/2 + 1.
         const double c = 2 * kPiD / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                        : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
     }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((s + 1) * t - s); }},
    {Ease::OutBack, "OutBack", [](double t) { return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1; }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         // The in-out form uses a larger overshoot, about 2.595, because each half is scaled down
         // by two.
         const double s2 = 1.525 * s;
         double T = 2 * t;
         if (T < 1) return T * T * ((s2 + 1) * T - s2) / 2;
         // Shifts the second half to run from -1 to 0. At t = 0.5, T becomes -1 and the result is
         // (-1 + 2) / 2 = 0.5, where the first half ends.
         T -= 2;
         return (T * T * ((s2 + 1) * T + s2) + 2) / 2;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - outBounce(1 - t); }},
    {Ease::OutBounce, "OutBounce", outBounce},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }},
};

TEST(Ease, EveryCurveMatchesItsFormulaAtSampleTimes) {
    // The ends are left out because some closed forms miss them: in-expo gives 2^-10, about 0.001,
    // at t = 0. The sample 0.5 falls on the switch between the halves of the in-out curves.
    const double samples[] = {0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.8, 0.95};
    for (const Curve& c : kCurves)
        for (double t : samples)
            EXPECT_NEAR(easeAt(c.ease, static_cast<float>(t)), c.f(t), 2e-5) << c.name << " at t = " << t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Curve& c : kCurves) {
        EXPECT_EQ(easeAt(c.ease, 0), 0.0f) << c.name;
        EXPECT_EQ(easeAt(c.ease, 1), 1.0f) << c.name;
        // Times outside 0 to 1 must give the end values, also for curves that overshoot in
        // between.
        EXPECT_EQ(easeAt(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(easeAt(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(Ease, BackCurvesOvershootByTheStandardAmount) {
    // In-back dips lowest at t = 2s / (3(s+1)); its depth follows from the overshoot.
    const double tMin = 2 * s / (3 * (s + 1));
    // The curve is (s+1) t^3 - s t^2, whose slope is zero at tMin, about 0.42; the depth there is
    // about -0.1.
    const double depth = tMin * tMin * ((s + 1) * tMin - s);
    EXPECT_NEAR(easeAt(Ease::InBack, static_cast<float>(tMin)), depth, 1e-5);
    EXPECT_LT(depth, -0.09);
    // Out-back is in-back turned about the middle, out(1 - t) = 1 - in(t), so it peaks at about
    // 1.1 near t = 0.58.
    EXPECT_NEAR(easeAt(Ease::OutBack, static_cast<float>(1 - tMin)), 1 - depth, 1e-5);
}

}  // namespace
