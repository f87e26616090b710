#pragma once
// Small building blocks for the game's synthesised sounds: a seeded noise source, filters,
// swept sine voices, envelopes and buffer helpers. Everything is deterministic.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace khana::soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift64*: the same seed gives the same sound on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double uniform();                       // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

// A mono buffer at kRate.
struct Sound {
    std::vector<float> s;

    Sound() = default;
    explicit Sound(double seconds) : s(size_t(seconds * kRate + 0.5), 0.0f) {}
    size_t size() const { return s.size(); }
    double seconds() const { return double(s.size()) / kRate; }
    // Mixes `other` in, starting `at` seconds in; what would run past the end is dropped.
    void add(const Sound& other, double at = 0, double gain = 1.0);
    // Same, but what runs past the end wraps round to the start (for seamless loops).
    void addWrapped(const Sound& other, double at, double gain = 1.0);
    void scale(double gain);
};

// RBJ biquad. Coefficients may be changed every sample for sweeps.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad(Kind kind, double freq, double q) : kind_(kind) { set(freq, q); }
    void set(double freq, double q);
    float process(float x);

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sine whose frequency glides exponentially from f0 to f1 over its length, with a short attack
// and an exponential decay of time constant `tau` seconds.
Sound blip(double f0, double f1, double seconds, double tau, double attack = 0.002);

// White noise through a filter, shaped by a short attack and an exponential decay.
Sound noiseBurst(Rng& rng, double seconds, Biquad filter, double tau, double attack = 0.001);

// A struck tone: partials at the given frequency ratios with their own gains and decays.
struct Partial {
    double ratio, gain, tau;
};
Sound struck(double freq, double seconds, const std::vector<Partial>& partials, double attack = 0.002);

// Plucked string (Karplus-Strong) with a soft, rounded tone.
Sound pluck(Rng& rng, double freq, double seconds, double brightness = 0.5);

// Linear fades at both ends (seconds).
void fade(Sound& sound, double in, double out);
// Scales so the largest magnitude becomes `peak`.
void normalise(Sound& sound, double peak);
// Makes a buffer loop without a seam: the last `overlap` seconds are crossfaded into the start
// and then cut off.
void closeLoop(Sound& sound, double overlap);
// One-pole smoothing of a whole buffer (removes the harshest top end).
void soften(Sound& sound, double cutoff);

}  // namespace khana::soundgen
