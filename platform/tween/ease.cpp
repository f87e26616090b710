/*
 * Evaluates the easing curves and looks them up by name. Progress is computed in one switch, after
 * the two ends have been answered exactly, so the formulas only have to be right between them.
 * Most in-out curves double t and join two half-height pieces at 0.5. The name table is separate
 * from the switch: a new curve needs an entry in both.
 */
#include "platform/tween/ease.hpp"

#include <cmath>
#include <utility>

#include "platform/core/math.hpp"

namespace khana {

namespace {

constexpr float kS = kBackOvershoot;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness, each moved sideways and up so that neighbours meet at 1.
// The factor 7.5625 is 2.75 squared, so the first arc reaches 1 at t = 1/2.75; the second is
// centred on 1.5/2.75, dips to 0.75 there and is back at 1 at 2/2.75. Changing one constant alone
// opens a jump at a joint.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same bounce run backwards and upside down, so the small hops come first.
float inBounce(float t) { return 1 - outBounce(1 - t); }

float power(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// The elastic curves with amplitude 1: a sine of period p under an exponential envelope.
float elasticWave(float t, float p) { return std::sin((t - p / 4) * 2 * kPi / p); }

}  // namespace

float easeAt(Ease ease, float t) {
    // The ends must not be left to the formulas: InExpo would give 2^-10, about 0.001, at t = 0,
    // and OutExpo would stop as far short of 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            // The second half counts on from the midpoint: t = 0.75 becomes 1.5, then 0.5, and
            // gives 0.875.
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - power(1 - t, 3);
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - power(1 - t, 4);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            // The sign differs from the cubic and quintic cases because an even power of the
            // negative t is positive: t = 0.75 becomes -0.5 and gives 0.96875.
            return -0.5f * (t * t * t * t - 2);

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - power(1 - t, 5);
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);

        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));

        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);

        case Ease::InElastic: return -std::pow(2.0f, 10 * (t - 1)) * elasticWave(t - 1, kElasticPeriod);
        // The quarter-period shift makes the sine -1 at t = 0, which cancels the added 1, so the
        // curve leaves from 0.
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * elasticWave(t, kElasticPeriod) + 1;
        case Ease::InOutElastic: {
            const float p = kElasticPeriod * 1.5f;
            // Here t runs from -1 to 1, and both halves give 0.5 at t = 0.
            t = t * 2 - 1;
            if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * elasticWave(t, p);
            return 0.5f * std::pow(2.0f, -10 * t) * elasticWave(t, p) + 1;
        }

        // Negative until t passes kS / (kS + 1), about 0.63: this is the pull back before the
        // move.
        case Ease::InBack: return t * t * ((kS + 1) * t - kS);
        case Ease::OutBack: t -= 1; return t * t * ((kS + 1) * t + kS) + 1;
        case Ease::InOutBack: {
            const float s = kS * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }

        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * inBounce(t * 2) : 0.5f * outBounce(t * 2 - 1) + 0.5f;
    }
    // Reached only by a value that is none of the enumerators; it then behaves as Linear.
    return t;
}

std::optional<Ease> easeNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    // The match is exact, including case: "linear" or an empty name finds nothing.
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace khana
