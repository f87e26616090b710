/*
 * Renders sounds into float buffers at kRate and reshapes them afterwards. The generators size a
 * Sound from its length and compute its samples in time order, since phase, filter history or a
 * string's ring may carry over from one sample to the next. The mixing methods sum finished
 * buffers into a longer one, while the helpers at the end edit a buffer in place. Noise draws
 * advance the caller's Rng, so reordering calls that share one changes the sound.
 */
#include "tools/soundgen/synth.hpp"

#include <algorithm>
#include <cmath>

namespace khana::soundgen {

double Rng::uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The shift keeps the top 53 bits, which a double holds exactly, so scaling by 2^-53 cannot
    // round up to 1.
    return double((state_ * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
}

void Sound::add(const Sound& other, double at, double gain) {
    const long start = long(at * kRate + 0.5);
    for (size_t i = 0; i < other.size(); ++i) {
        long j = start + long(i);
        if (j >= 0 && size_t(j) < s.size()) s[size_t(j)] += float(other.s[i] * gain);
    }
}

// The start is reduced modulo the length, so 10 s into an 8 s buffer lands at 2 s. The empty check
// prevents a modulo by zero, and a negative remainder is moved back into range.
void Sound::addWrapped(const Sound& other, double at, double gain) {
    if (s.empty()) return;
    const long n = long(s.size());
    long j = long(at * kRate + 0.5) % n;
    if (j < 0) j += n;
    for (size_t i = 0; i < other.size(); ++i) {
        s[size_t(j)] += float(other.s[i] * gain);
        if (++j == n) j = 0;
    }
}

void Sound::scale(double gain) {
    for (float& v : s) v = float(v * gain);
}

void Biquad::set(double freq, double q) {
    // Staying below half of kRate keeps sin(w), and so alpha, positive for a positive q.
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    const double w = 2 * kPi * freq / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    double b0, b1, b2;
    switch (kind_) {
        case Kind::Lowpass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case Kind::Highpass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    // The history holds plain inputs and outputs, so set() can change coefficients mid-stream
    // without resetting it.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

namespace {

// Both branches meet at 1 when t equals attack; a zero attack skips the division.
double envelope(double t, double attack, double tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

}  // namespace

Sound blip(double f0, double f1, double seconds, double tau, double attack) {
    Sound out(seconds);
    double phase = 0;
    const double ratio = std::log(f1 / f0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = f0 * std::exp(ratio * std::min(1.0, t / seconds));
        // Phase is accumulated because f changes per sample. From 130 to 48 Hz, the midpoint is
        // about 79 Hz, the geometric mean.
        phase += 2 * kPi * f / kRate;
        out.s[i] = float(std::sin(phase) * envelope(t, attack, tau));
    }
    return out;
}

Sound noiseBurst(Rng& rng, double seconds, Biquad filter, double tau, double attack) {
    Sound out(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        out.s[i] = float(filter.process(float(rng.bipolar())) * envelope(t, attack, tau));
    }
    return out;
}

Sound struck(double freq, double seconds, const std::vector<Partial>& partials, double attack) {
    Sound out(seconds);
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        // Partials too near half the sample rate are dropped, as those above it would alias to
        // wrong pitches.
        if (f >= kRate * 0.45) continue;
        // High partials are rolled off so bells and tinkles stay sweet rather than shrill.
        const double gain = p.gain / (1 + (f / 6000) * (f / 6000));
        const double w = 2 * kPi * f / kRate;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            out.s[i] += float(gain * std::sin(w * double(i)) * envelope(t, attack, p.tau));
        }
    }
    return out;
}

Sound pluck(Rng& rng, double freq, double seconds, double brightness) {
    Sound out(seconds);
    // The ring length sets the pitch: 441 Hz gives 100 samples. At least two are needed for
    // neighbours to differ.
    const size_t period = std::max<size_t>(2, size_t(kRate / freq + 0.5));
    std::vector<float> ring(period);
    // A smoothed noise burst as the excitation keeps the attack gentle.
    float prev = 0;
    for (float& v : ring) {
        prev = float(prev + (rng.bipolar() - prev) * brightness);
        v = prev;
    }
    size_t k = 0;
    const float damping = 0.996f;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t next = (k + 1) % period;
        const float v = ring[k];
        // Averaging neighbours on each pass dulls high frequencies fastest, while damping makes
        // the whole note die away.
        ring[k] = damping * 0.5f * (ring[k] + ring[next]);
        out.s[i] = v;
        k = next;
    }
    return out;
}

void fade(Sound& sound, double in, double out) {
    const size_t n = sound.size();
    const size_t fi = std::min(n, size_t(in * kRate));
    const size_t fo = std::min(n, size_t(out * kRate));
    for (size_t i = 0; i < fi; ++i) sound.s[i] *= float(double(i) / double(fi));
    // Counts back from the last sample, which becomes exactly zero.
    for (size_t i = 0; i < fo; ++i) sound.s[n - 1 - i] *= float(double(i) / double(fo));
}

void normalise(Sound& sound, double peak) {
    float top = 0;
    for (float v : sound.s) top = std::max(top, std::fabs(v));
    // A silent buffer is left alone, avoiding division by zero.
    if (top > 0) sound.scale(peak / top);
}

void closeLoop(Sound& sound, double overlap) {
    const size_t x = size_t(overlap * kRate);
    // Head and tail must not overlap, so shorter buffers stay unchanged.
    if (x == 0 || sound.size() <= 2 * x) return;
    const size_t keep = sound.size() - x;
    for (size_t i = 0; i < x; ++i) {
        // Equal-power crossfade: the tail fades out over the head fading in.
        const double a = double(i) / double(x);
        const double head = std::sin(a * kPi / 2), tail = std::cos(a * kPi / 2);
        sound.s[i] = float(sound.s[i] * head + sound.s[keep + i] * tail);
    }
    // Sample 0 now equals the old sample at keep, so it follows the new last sample naturally. A
    // 10 s sound with 1 s overlap becomes 9 s.
    sound.s.resize(keep);
}

void soften(Sound& sound, double cutoff) {
    const double k = 1 - std::exp(-2 * kPi * cutoff / kRate);
    double y = 0;
    for (float& v : sound.s) {
        y += (v - y) * k;
        v = float(y);
    }
}

}  // namespace khana::soundgen
