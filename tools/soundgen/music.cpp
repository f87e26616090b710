#include "tools/soundgen/music.hpp"

#include <cmath>
#include <vector>

namespace khana::soundgen {

namespace {

constexpr double kBpm = 108;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 16;
constexpr int kRest = -100;

// Notes as semitones from C5; each note lasts `beats`.
struct Note {
    int pitch;
    double beats;
};

// Four phrases: a tune, its answer, a brighter middle, and the tune again closing home.
const std::vector<std::vector<Note>> kMelody = {
    {{-5, .5}, {0, .5}, {4, 1}, {2, .5}, {0, .5}, {4, 1}},
    {{5, 1}, {9, 1}, {7, .5}, {5, .5}, {4, 1}},
    {{2, .5}, {4, .5}, {5, 1}, {7, .5}, {5, .5}, {2, 1}},
    {{4, 1}, {-5, 1}, {0, 2}},
    {{-5, .5}, {0, .5}, {4, 1}, {2, .5}, {0, .5}, {7, 1}},
    {{9, 1}, {12, .5}, {9, .5}, {7, 1}, {4, 1}},
    {{5, .5}, {4, .5}, {2, 1}, {-1, .5}, {0, .5}, {2, 1}},
    {{0, 3}, {kRest, 1}},
    {{9, .5}, {9, .5}, {9, 1}, {7, .5}, {5, .5}, {9, 1}},
    {{7, .5}, {7, .5}, {7, 1}, {5, .5}, {4, .5}, {2, 1}},
    {{4, .5}, {7, .5}, {11, 1}, {9, .5}, {7, .5}, {4, 1}},
    {{5, .5}, {4, .5}, {2, 1}, {7, 2}},
    {{-5, .5}, {0, .5}, {4, 1}, {2, .5}, {0, .5}, {4, 1}},
    {{5, 1}, {9, 1}, {12, 1}, {9, 1}},
    {{7, .5}, {5, .5}, {4, .5}, {2, .5}, {-1, 1}, {2, 1}},
    {{0, 2}, {kRest, 2}},
};

// Chords per half bar as a root (semitones from C5) and a minor flag.
struct Chord {
    int root;
    bool minor;
};
constexpr Chord C{0, false}, F{5, false}, G{7, false}, Am{9, true}, Em{4, true}, Dm{2, true};
const Chord kChords[kBars][2] = {
    {C, C}, {F, F}, {G, G}, {C, C}, {C, C}, {Am, Am}, {F, G}, {C, C},
    {F, F}, {G, G}, {Em, Am}, {Dm, G}, {C, C}, {F, F}, {G, G}, {C, C},
};

double freq(int semitonesFromC5) { return 523.2511 * std::pow(2.0, semitonesFromC5 / 12.0); }

Sound marimba(double f, double seconds) {
    Sound tone = struck(f, seconds, {{1, 1, 0.35}, {3.93, 0.18, 0.04}, {2, 0.08, 0.12}}, 0.004);
    fade(tone, 0, 0.05);
    return tone;
}

Sound bassNote(double f, double seconds) {
    Sound out(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        phase += 2 * kPi * f / kRate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.6);
        out.s[i] = float((std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)) * env);
    }
    fade(out, 0, 0.06);
    return out;
}

Sound kick() {
    Sound out = blip(130, 48, 0.22, 0.07, 0.003);
    fade(out, 0, 0.04);
    return out;
}

}  // namespace

Sound backgroundMusic() {
    Rng rng(500);
    const double bar = 4 * kBeat;
    Sound out(kBars * bar);

    // Melody, with a quiet echo a dotted eighth later for space.
    double t = 0;
    for (const auto& phrase : kMelody) {
        for (const Note& n : phrase) {
            if (n.pitch != kRest) {
                Sound tone = marimba(freq(n.pitch), std::max(0.4, n.beats * kBeat + 0.3));
                out.addWrapped(tone, t, 0.34);
                out.addWrapped(tone, t + 0.75 * kBeat, 0.09);
            }
            t += n.beats * kBeat;
        }
    }

    for (int b = 0; b < kBars; ++b) {
        const double start = b * bar;
        for (int half = 0; half < 2; ++half) {
            const Chord c = kChords[b][half];
            const double at = start + half * 2 * kBeat;
            // Bass: the root on the first beat of the half bar, its fifth on the second.
            out.addWrapped(bassNote(freq(c.root - 24), 1.2 * kBeat), at, 0.34);
            out.addWrapped(bassNote(freq(c.root - 17), 0.9 * kBeat), at + kBeat, 0.24);
            // Plucked chord on the off-beat, low voice first like a gentle strum.
            const int third = c.minor ? 3 : 4;
            const int voices[3] = {c.root - 12, c.root - 12 + third, c.root - 12 + 7};
            for (int v = 0; v < 3; ++v)
                out.addWrapped(pluck(rng, freq(voices[v]), 0.9, 0.35), at + kBeat + 0.012 * v, 0.11);
        }
        // Percussion: soft kick on 1 and 3, brush on 2 and 4, shaker on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            if (beat % 2 == 0) out.addWrapped(kick(), at, 0.32);
            else out.addWrapped(noiseBurst(rng, 0.12, Biquad(Biquad::Kind::Bandpass, 2500, 0.8), 0.04), at, 0.07);
            for (int e = 0; e < 2; ++e) {
                Sound shake = noiseBurst(rng, 0.05, Biquad(Biquad::Kind::Highpass, 6000, 0.7), 0.012, 0.006);
                out.addWrapped(shake, at + e * kBeat / 2, e ? 0.05 : 0.03);
            }
        }
    }
    soften(out, 9000);
    normalise(out, 0.7);
    return out;
}

}  // namespace khana::soundgen
