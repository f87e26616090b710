/*
 * Turns an eased progress u into jump positions and punch offsets, and works out segment counts
 * and short-way turns. Results depend on the arguments alone, so u can be sampled in any order.
 */
#include "platform/tween/curves.hpp"

#include <algorithm>
#include <cmath>

namespace khana {

Vec3 jumpPoint(Vec3 from, Vec3 to, float power, int jumps, float u) {
    // Adding to.y - from.y back onto from.y can miss to.y by a rounding error, so the end is
    // returned as given.
    if (u == 1) return to;
    const float n = static_cast<float>(std::max(1, jumps));
    const float hops = u * n;
    const float p = hops - std::floor(hops);
    return {std::lerp(from.x, to.x, u), from.y + 4 * power * p * (1 - p) + (to.y - from.y) * u * (2 - u),
            std::lerp(from.z, to.z, u)};
}

int punchSegments(int vibrato, float duration) {
    // The small margin keeps 10 x 0.3 s at 3 segments despite float rounding.
    const double raw = std::floor(static_cast<double>(vibrato) * duration + 1e-6);
    // Two segments are the least that go out and come home; the upper bound keeps the cast within
    // int.
    return static_cast<int>(std::clamp(raw, 2.0, 1e6));
}

float punchFactor(int segments, float elasticity, float u) {
    if (!(u > 0) || u >= 1) return 0;  // also catches NaN
    const int n = std::max(2, segments);
    const float e = std::clamp(elasticity, 0.0f, 1.0f);
    const float total = static_cast<float>(n) * static_cast<float>(n + 1);
    float begin = 0, previous = 0;
    for (int i = 0; i < n; ++i) {
        // Lengths grow as 1, 2, 3 and sum to 1: n = 3 gives 1/6, 1/3 and 1/2, with targets 1,
        // -2e/3 and 0.
        const float length = 2.0f * static_cast<float>(i + 1) / total;
        const float reach = 1 - static_cast<float>(i) / static_cast<float>(n);
        const float target = i == n - 1 ? 0 : i == 0 ? 1 : i % 2 == 1 ? -e * reach : reach;
        if (u < begin + length || i == n - 1) {
            const float f = std::clamp((u - begin) / length, 0.0f, 1.0f);
            return previous + (target - previous) * (-f * (f - 2));
        }
        begin += length;
        previous = target;
    }
    return 0;
}

float shortestTurn(float fromDegrees, float toDegrees) {
    const auto wrap = [](float a) {
        float m = std::fmod(a, 360.0f);
        return m < 0 ? m + 360 : m;
    };
    float turn = wrap(toDegrees) - wrap(fromDegrees);
    // Both angles were wrapped first, so one correction is enough: 350 to 10 gives -340, then 20.
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}

}  // namespace khana
