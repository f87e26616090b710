/*
 * Synthesises sound effects from gliding blips, struck tones, plucks and filtered noise, mixed
 * into one Sound and then brought to a set level. catalogue() hands out a list of names paired
 * with functions, and a sound is computed only when its function is called. Each effect that uses
 * chance seeds its own Rng with a fixed number, so it comes out alike on every run whatever else
 * was made before. Helpers that take an Rng draw from the caller's sequence, so an added or moved
 * draw changes the later random values of that effect.
 */
#include "tools/soundgen/effects.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/soundgen/music.hpp"

namespace khana::soundgen {

namespace {

using Kind = Biquad::Kind;

// ---- taps, clicks and pops ------------------------------------------------------------------

// Eighteen small pops, six kinds in three pitches, so a run of clicks never sounds like one
// sample repeated.
Sound click(int index) {
    // One seed for each index, 100 to 117 for the clicks in the catalogue, so the variants differ
    // from each other but not between runs.
    Rng rng(uint64_t(100 + index));
    const int kind = index % 6;
    static const double pitches[3] = {560, 760, 980};
    // The index picks the kind by its remainder and the pitch by its quotient: index 8 is kind 2
    // at 760 Hz, then shifted by up to 6 percent, to between 714 and 806 Hz.
    const double f = pitches[(index / 6) % 3] * rng.range(0.94, 1.06);
    Sound out(0.16);
    switch (kind) {
        case 0:  // a round bloop that falls
            out.add(blip(f * 1.5, f * 0.7, 0.09, 0.022));
            break;
        case 1:  // a bubble that rises
            out.add(blip(f * 0.6, f * 1.5, 0.07, 0.018));
            break;
        case 2:  // a small wooden knock
            // The overtones at 2.76 and 5.4 times the base are not whole multiples, as in a struck
            // bar, which is what keeps this from sounding like a string.
            out.add(struck(f, 0.12, {{1, 1, 0.03}, {2.76, 0.35, 0.012}, {5.4, 0.12, 0.006}}));
            out.add(noiseBurst(rng, 0.01, Biquad(Kind::Bandpass, 3000, 1.5), 0.002), 0, 0.3);
            break;
        case 3:  // a soft tick with a little body
            out.add(noiseBurst(rng, 0.03, Biquad(Kind::Bandpass, f * 3, 3), 0.006), 0, 0.8);
            out.add(blip(f, f * 0.9, 0.05, 0.012), 0, 0.6);
            break;
        case 4: {  // a plucked pop
            Sound p = pluck(rng, f / 2, 0.14, 0.6);
            // The pluck is faded by itself before mixing, so its tail does not end abruptly.
            fade(p, 0, 0.05);
            out.add(p);
            break;
        }
        default:  // two quick bubbles
            out.add(blip(f * 0.7, f * 1.4, 0.05, 0.012));
            // Starts before the first bubble of 0.05 s is over, a little higher and quieter, so
            // the two overlap.
            out.add(blip(f * 0.9, f * 1.8, 0.05, 0.012), 0.035, 0.7);
            break;
    }
    // Fading comes before normalising so the level is set on what remains. The other way round, a
    // sound with its peak in the faded part would end up too quiet. Normalising is likewise the
    // last step of the other finished effects built here.
    fade(out, 0, 0.02);
    normalise(out, 0.7);
    return out;
}

// Indexes 1 to 3 start at 290, 380 and 470 Hz, and each glides up two octaves: the first ends at
// 1160 Hz.
Sound pop(int index) {
    Rng rng(uint64_t(200 + index));
    const double f = 200.0 + 90.0 * index;
    Sound out(0.14);
    out.add(blip(f, f * 4, 0.08, 0.03));
    out.add(noiseBurst(rng, 0.01, Biquad(Kind::Highpass, 2000, 0.7), 0.002), 0, 0.25);
    fade(out, 0, 0.03);
    normalise(out, 0.75);
    return out;
}

// Uses no chance, so it needs no Rng.
Sound tap() {
    Sound out(0.14);
    out.add(struck(660, 0.12, {{1, 0.8, 0.03}, {2, 0.2, 0.015}}));
    out.add(blip(200, 120, 0.05, 0.015), 0, 0.3);
    fade(out, 0, 0.03);
    normalise(out, 0.55);
    return out;
}

// ---- kitchen ---------------------------------------------------------------------------------

Sound bubbleField(Rng& rng, double seconds, double perSecond, double lo, double hi, double rise) {
    Sound out(seconds);
    // The number of bubbles is fixed and only their places are random: 1.6 s at 45 a second gives
    // 72.
    const int count = int(seconds * perSecond);
    for (int i = 0; i < count; ++i) {
        const double f = rng.range(lo, hi);
        const double len = rng.range(0.03, 0.07);
        // The latest start is seconds - len, so every bubble ends inside the sound; this needs
        // seconds to be longer than the longest bubble, 0.07. A rise of 1.8 takes a 500 Hz bubble
        // to 900 Hz.
        out.add(blip(f, f * rise, len, len / 3), rng.range(0, seconds - len), rng.range(0.3, 1.0));
    }
    return out;
}

// The filter is taken by value, so its running state belongs to this call. One random value is
// drawn for each sample, so a change of length shifts what the caller draws next.
Sound filteredNoise(Rng& rng, double seconds, Biquad filter) {
    Sound out(seconds);
    for (float& v : out.s) v = filter.process(float(rng.bipolar()));
    return out;
}

Sound pourLiquid() {
    Rng rng(301);
    const double len = 1.6;
    Sound out(len);
    Sound stream = filteredNoise(rng, len, Biquad(Kind::Bandpass, 900, 0.7));
    // A slow random wobble keeps the stream alive.
    double level = 0.85, target = 0.85;
    for (size_t i = 0; i < stream.size(); ++i) {
        // A new target comes every 2205 samples, and the level closes 0.0008 of the gap on each
        // sample, about 83 percent of it by the next draw. It drifts and never jumps, which would
        // be heard as a click.
        if (i % 2205 == 0) target = rng.range(0.65, 1.0);
        level += (target - level) * 0.0008;
        stream.s[i] *= float(level);
    }
    out.add(stream, 0, 0.8);
    out.add(bubbleField(rng, len, 45, 250, 900, 1.8), 0, 0.35);
    soften(out, 4000);
    fade(out, 0.08, 0.35);
    normalise(out, 0.8);
    return out;
}

Sound pourGrains() {
    Rng rng(302);
    const double len = 1.4;
    Sound out(len);
    // About 560 separate grains, each with its own pitch. Starts stop 0.01 s before the end,
    // longer than a grain of 0.006 s, so none is cut off.
    for (int i = 0; i < int(len * 400); ++i) {
        Sound grain = noiseBurst(rng, 0.006, Biquad(Kind::Bandpass, rng.range(2500, 6000), 2), 0.0015);
        out.add(grain, rng.range(0, len - 0.01), rng.range(0.1, 0.4));
    }
    out.add(filteredNoise(rng, len, Biquad(Kind::Lowpass, 1500, 0.7)), 0, 0.05);
    soften(out, 9000);
    fade(out, 0.1, 0.4);
    normalise(out, 0.75);
    return out;
}

Sound waterRunning() {
    Rng rng(303);
    const double len = 3.5;
    Sound out(len);
    out.add(filteredNoise(rng, len, Biquad(Kind::Bandpass, 1200, 0.5)), 0, 0.5);
    out.add(filteredNoise(rng, len, Biquad(Kind::Lowpass, 400, 0.7)), 0, 0.6);
    out.add(bubbleField(rng, len, 30, 600, 1800, 1.6), 0, 0.15);
    soften(out, 6000);
    // A looping sound is closed here instead of faded, since a fade to silence would be heard as a
    // dip at every repeat.
    closeLoop(out, 0.5);
    normalise(out, 0.7);
    return out;
}

Sound sizzle() {
    Rng rng(304);
    const double len = 3.5;
    Sound out(len);
    Biquad hp(Kind::Highpass, 2500, 0.7), lp(Kind::Lowpass, 9000, 0.7);
    // Both filters carry state from sample to sample, so the same pair must run through the whole
    // sound in order. What passes is a hiss between about 2500 and 9000 Hz, kept low under the
    // crackles.
    for (float& v : out.s) v = lp.process(hp.process(float(rng.bipolar()))) * 0.15f;
    for (int i = 0; i < int(len * 120); ++i) {
        Sound crackle = noiseBurst(rng, 0.004, Biquad(Kind::Highpass, 3000, 0.7), 0.001);
        out.add(crackle, rng.range(0, len - 0.005), rng.range(0.2, 0.8));
    }
    // On top of 420 tiny crackles come 21 pops, longer, lower and louder, for the uneven spitting.
    for (int i = 0; i < int(len * 6); ++i) {
        Sound popped = noiseBurst(rng, 0.012, Biquad(Kind::Bandpass, rng.range(1500, 3500), 1.5), 0.003);
        out.add(popped, rng.range(0, len - 0.02), rng.range(0.6, 1.0));
    }
    soften(out, 10000);
    closeLoop(out, 0.5);
    normalise(out, 0.7);
    return out;
}

Sound chop(int index) {
    Rng rng(uint64_t(310 + index));
    // Index 1 is the deeper chop: its thud falls from 190 to 70 Hz over wood at 620, while index 2
    // falls from 220 to 80 over 740.
    const double wood = index == 1 ? 620 : 740;
    Sound out(0.3);
    out.add(blip(160 + 30.0 * index, 60 + 10.0 * index, 0.12, 0.03), 0, 0.8);
    out.add(noiseBurst(rng, 0.03, Biquad(Kind::Bandpass, 2800, 1.5), 0.004), 0, 0.6);
    out.add(struck(wood, 0.15, {{1, 0.5, 0.035}, {2.3, 0.25, 0.015}}), 0, 0.4);
    fade(out, 0, 0.05);
    normalise(out, 0.85);
    return out;
}

Sound whoosh(int index) {
    Rng rng(uint64_t(320 + index));
    const double len = index == 1 ? 0.55 : 0.8;
    Sound out(len);
    Biquad band(Kind::Bandpass, 300, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = double(i) / double(out.size());
        // Rises from 0 to 1 at the middle and returns to 0, and drives both pitch and loudness. As
        // it is 0 at both ends, no fade is needed.
        const double bell = std::pow(std::sin(kPi * u), 2);
        // The band sweeps from 300 Hz up to 2400 Hz at the middle and back, retuned on every 32nd
        // sample.
        if (i % 32 == 0) band.set(300 * std::pow(8.0, bell), 1.2);
        out.s[i] = float(band.process(float(rng.bipolar())) * bell * (0.4 + 0.6 * (1 - u)));
    }
    normalise(out, 0.75);
    return out;
}

Sound boiling() {
    Rng rng(330);
    const double len = 3.5;
    Sound out(len);
    // Only 49 bubbles in 3.5 s, low and with a wide rise: one of 300 Hz ends at 660.
    out.add(bubbleField(rng, len, 14, 140, 420, 2.2), 0, 0.8);
    out.add(filteredNoise(rng, len, Biquad(Kind::Lowpass, 250, 0.7)), 0, 0.25);
    closeLoop(out, 0.5);
    normalise(out, 0.75);
    return out;
}

Sound blender() {
    Rng rng(340);
    const double len = 3.5;
    Sound out(len);
    Biquad whirl(Kind::Bandpass, 1000, 1.5);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = 95 * (1 + 0.01 * std::sin(2 * kPi * 0.7 * t));
        // The phase is summed step by step because f changes all the time; sin(2 * pi * f * t)
        // would turn the small wobble of f into an ever larger pitch swing as t grows.
        phase += 2 * kPi * f / kRate;
        double motor = 0;
        for (int n = 1; n <= 12; ++n) motor += std::sin(n * phase) / std::pow(n, 1.3);
        // Seven times a second the motor dips to 85 percent of its loudness and recovers.
        motor *= 1 - 0.15 * (0.5 + 0.5 * std::sin(2 * kPi * 7 * t));
        // This runs at sample 0 too, so the 1000 given to the constructor is replaced before any
        // noise passes.
        if (i % 32 == 0) whirl.set(1200 + 400 * std::sin(2 * kPi * 2.3 * t), 1.5);
        out.s[i] = float(motor * 0.25 + whirl.process(float(rng.bipolar())) * 0.35);
    }
    soften(out, 3000);
    closeLoop(out, 0.5);
    normalise(out, 0.65);
    return out;
}

// The same overtone ratios as the wooden knock in click, but ringing longer, which makes it metal.
// It is not normalised, so the caller's gain sets its place in the mix.
Sound metalClink(double f) {
    return struck(f, 0.3, {{1, 0.5, 0.08}, {2.76, 0.3, 0.05}, {5.4, 0.2, 0.03}});
}

Sound stir() {
    Rng rng(350);
    const double len = 2.0;
    Sound out(len);
    Biquad band(Kind::Bandpass, 1400, 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Three swishes in 2 s, peaking near 0.17, 0.83 and 1.5 s; the clinks below each follow a
        // peak closely. The curve starts at 0.25, not 0, which is why the sound also needs a fade
        // in.
        const double swish = std::pow(0.5 + 0.5 * std::sin(2 * kPi * 1.5 * t), 2);
        out.s[i] = float(band.process(float(rng.bipolar())) * swish * 0.6);
    }
    for (double at : {0.3, 0.95, 1.6}) out.add(metalClink(rng.range(1700, 2000)), at, 0.15);
    soften(out, 7000);
    fade(out, 0.1, 0.25);
    normalise(out, 0.7);
    return out;
}

// A brush scrubbing a potato: two strokes of bristly noise, back and forth, with a little
// wet squish of foam under them. Short, so it stops soon after the brush is lifted.
Sound scrub() {
    Rng rng(355);
    const double len = 0.6;
    Sound out(len);
    Biquad bristles(Kind::Bandpass, 3200, 1.1);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double stroke = std::pow(std::sin(kPi * t / 0.3), 2);  // two strokes of 0.3 s
        // The band climbs from 2600 to 3800 Hz and back within each stroke, so brightness swells
        // together with loudness.
        if (i % 32 == 0) bristles.set(2600 + 1200 * stroke, 1.1);
        out.s[i] = float(bristles.process(float(rng.bipolar())) * stroke * 0.7);
    }
    out.add(bubbleField(rng, len, 20, 700, 1600, 1.4), 0, 0.2);
    soften(out, 9000);
    fade(out, 0.02, 0.08);
    normalise(out, 0.6);
    return out;
}

// A rolling pin over dough: a soft wooden rumble that swells with each stroke forth and back,
// a gentle bump where a stroke turns, and a little dough squish under it. It loops without a
// seam, as it plays on for as long as the pin is rolled.
Sound rolling() {
    Rng rng(357);
    const double len = 1.6;
    Sound out(len);
    Biquad rumble(Kind::Lowpass, 380, 0.8);
    Biquad grain(Kind::Bandpass, 900, 1.3);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double stroke = std::pow(std::sin(kPi * t / 0.8), 2);  // two strokes of 0.8 s
        const float n = float(rng.bipolar());
        // One noise value feeds both filters. The rumble keeps a quarter of its strength where a
        // stroke turns, so the loop does not fall silent there, while the grain vanishes.
        out.s[i] = float(rumble.process(n) * (0.25 + 0.75 * stroke) * 1.4 + grain.process(n) * stroke * 0.18);
    }
    // Both bumps sit where the stroke curve is 0, at the turns.
    for (double at : {0.0, 0.8}) out.add(blip(150, 110, 0.12, 0.04), at, 0.35);
    out.add(bubbleField(rng, len, 10, 300, 700, 1.2), 0, 0.12);
    soften(out, 4000);
    closeLoop(out, 0.1);
    normalise(out, 0.6);
    return out;
}

Sound crunch(int index) {
    Rng rng(uint64_t(360 + index));
    const double len = 0.45;
    Sound out(len);
    // Odd indexes get three bursts and even ones two, so crunch 2 is the short one.
    const int bursts = 2 + index % 2;
    for (int b = 0; b < bursts; ++b) {
        const double t0 = 0.12 * b + rng.range(0, 0.02);
        for (int g = 0; g < 40; ++g) {
            Sound grain = noiseBurst(rng, 0.01, Biquad(Kind::Bandpass, rng.range(1500, 4500), 1.2), 0.003);
            // Each later burst is weaker, by factors 1, 0.75 and 0.5. The last grain of a third
            // burst ends by 0.24 + 0.02 + 0.06 + 0.01 = 0.33 s, well inside the sound.
            out.add(grain, t0 + rng.range(0, 0.06), rng.range(0.2, 0.7) * (1 - 0.25 * b));
        }
        out.add(noiseBurst(rng, 0.08, Biquad(Kind::Lowpass, 900, 0.7), 0.04), t0, 0.5);
    }
    soften(out, 8000);
    fade(out, 0, 0.05);
    normalise(out, 0.8);
    return out;
}

Sound drink() {
    Rng rng(370);
    const double len = 1.3;
    Sound out(len);
    Biquad band(Kind::Bandpass, 700, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double inSip = std::fmod(t, 0.4);
        // In each cycle of 0.4 s the gate opens and closes over 0.3 s and stays shut for 0.1 s.
        // The gulps below start at 0.3, 0.7 and 1.1, just as it closes.
        const double gate = inSip < 0.3 ? std::sin(kPi * inSip / 0.3) : 0.0;
        const double wobble = 0.6 + 0.4 * std::sin(2 * kPi * 25 * t);
        out.s[i] = float(band.process(float(rng.bipolar())) * gate * wobble * 0.6);
    }
    for (double at : {0.3, 0.7, 1.1}) out.add(blip(300, 150, 0.12, 0.04), at, 0.5);
    fade(out, 0, 0.1);
    normalise(out, 0.75);
    return out;
}

Sound fall() {
    Rng rng(380);
    Sound out(1.15);
    const double glide = 0.8;
    Sound whistle(glide);
    double phase = 0;
    for (size_t i = 0; i < whistle.size(); ++i) {
        const double t = double(i) / kRate;
        // Falls two octaves along an even musical glide: 1400 Hz at the start, 700 at 0.4 s and
        // 350 at 0.8 s, with a vibrato of 3 percent.
        const double f = 1400 * std::pow(0.25, t / glide) * (1 + 0.03 * std::sin(2 * kPi * 6 * t));
        phase += 2 * kPi * f / kRate;
        const double amp = std::min(1.0, t / 0.02) * (1 - 0.5 * t / glide);
        whistle.s[i] = float((std::sin(phase) + 0.2 * std::sin(2 * phase)) * amp);
    }
    // The whistle ends in the middle of the effect, where the final fade does not reach, so it
    // needs its own.
    fade(whistle, 0, 0.05);
    out.add(whistle, 0, 0.5);
    // The thud waits until 0.85 s, just after the whistle stops at 0.8.
    out.add(blip(140, 55, 0.25, 0.05), 0.85, 0.8);
    out.add(noiseBurst(rng, 0.1, Biquad(Kind::Lowpass, 500, 0.7), 0.03), 0.85, 0.3);
    fade(out, 0, 0.05);
    normalise(out, 0.8);
    return out;
}

// A soft breeze through the palms: noise whose colour and loudness rise and fall in slow gusts,
// with a faint whistle on top. Loops without a seam.
Sound wind() {
    Rng rng(390);
    const double len = 3.4;
    Sound out(len);
    Biquad body(Kind::Bandpass, 400, 0.8);
    Biquad whistle(Kind::Bandpass, 1500, 6.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Both periods, 3.4 and 1.7 s, fit the length a whole number of times, so the gust ends at
        // the strength it began with. It stays between 0.1 and 1 and never dies out.
        const double gust = 0.55 + 0.3 * std::sin(2 * kPi * t / 3.4) + 0.15 * std::sin(2 * kPi * t / 1.7 + 1.0);
        if (i % 32 == 0) {
            body.set(300 + 500 * gust, 0.8);
            whistle.set(1200 + 700 * gust, 6.0);
        }
        const float n = float(rng.bipolar());
        // The whistle goes with the square of the gust, so it nearly vanishes in a lull: at half
        // strength it has only a quarter.
        out.s[i] = float(body.process(n) * gust + whistle.process(n) * gust * gust * 0.5);
    }
    soften(out, 2500);
    closeLoop(out, 0.5);
    normalise(out, 0.6);
    return out;
}

// ---- rewards ---------------------------------------------------------------------------------

double note(int semitonesFromC5) { return 523.2511 * std::pow(2.0, semitonesFromC5 / 12.0); }

// scale stretches the ringing alone, not the pitch or the length: 2.5 turns the 0.5 of the lowest
// partial into 1.25.
Sound bell(double f, double seconds, double scale = 1.0) {
    return struck(f, seconds, {{1, 1, 0.5 * scale}, {2, 0.35, 0.3 * scale}, {3, 0.15, 0.18 * scale},
                               {4.2, 0.08, 0.1 * scale}});
}

Sound tinkles(Rng& rng, int count, double from, double to, double loPitch, double hiPitch, double len) {
    static const int pentatonic[] = {0, 2, 4, 7, 9};
    Sound out(len);
    for (int i = 0; i < count; ++i) {
        const double u = double(i) / count;
        const double at = from + (to - from) * u + rng.range(0, 0.03);
        const double target = loPitch + (hiPitch - loPitch) * u;
        // Snap each tinkle to the major pentatonic so the shimmer stays sweet.
        int semis = int(std::round(12 * std::log2(target / note(0))));
        // Only the octave of the target is kept; the note inside it is drawn at random. 2000 Hz is
        // 23 semitones above C5, so octave 1, and the bell lands on 12, 14, 16, 19 or 21. floor
        // keeps targets below C5 in the right octave, where integer division would round towards
        // 0.
        const int octave = int(std::floor(semis / 12.0));
        // Relies on uniform() staying below 1, since an index of 5 would read past the table.
        const int step = pentatonic[int(rng.uniform() * 5)];
        out.add(bell(note(octave * 12 + step), 0.5, 0.4), at, rng.range(0.5, 1.0));
    }
    return out;
}

Sound winJingle() {
    Rng rng(400);
    Sound out(2.6);
    const int run[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i) out.add(bell(note(run[i]), 0.8), 0.13 * i, 0.5);
    // The notes of the run, a C major chord, return together at 0.6 s and ring longer, after the
    // run's last note at 0.39 s.
    for (int s : {0, 4, 7, 12}) out.add(bell(note(s), 2.0, 2.5), 0.6, 0.35);
    // Start and end pitch are equal, so this blip is a steady tone, an octave below C5.
    out.add(blip(note(-12), note(-12), 1.4, 0.5, 0.01), 0.6, 0.3);
    out.add(tinkles(rng, 12, 0.65, 1.6, 2000, 4000, 2.6), 0, 0.12);
    fade(out, 0, 0.3);
    normalise(out, 0.8);
    return out;
}

Sound celebrate(int index) {
    Rng rng(uint64_t(410 + index));
    const double len = 1.9;
    Sound out(len);
    out.add(blip(300, 1200, 0.06, 0.02), 0, 0.8);
    Sound rise(0.45);
    Biquad band(Kind::Bandpass, 400, 1.0);
    for (size_t i = 0; i < rise.size(); ++i) {
        const double u = double(i) / double(rise.size());
        // Sweeps from 400 Hz towards 4000 Hz in equal musical steps, while the sine below brings
        // the noise in from silence and out again.
        if (i % 32 == 0) band.set(400 * std::pow(10.0, u), 1.0);
        rise.s[i] = float(band.process(float(rng.bipolar())) * std::sin(kPi * u));
    }
    out.add(rise, 0.02, 0.35);
    // The index only moves the seed and the starting pitch of the shimmer: 1300 Hz for the first,
    // 1600 for the second.
    out.add(tinkles(rng, 24, 0.1, 1.2, 1000 + 300.0 * index, 3500, len), 0, 0.3);
    fade(out, 0, 0.3);
    normalise(out, 0.8);
    return out;
}

Sound sparkle() {
    Sound out(0.9);
    // Climbs the same five-note scale as the tinkles, from C6 to E7. The last bell starts at 0.315
    // s and ends at 0.815, inside the 0.9 s.
    const int steps[] = {12, 14, 16, 19, 21, 24, 26, 28};
    for (int i = 0; i < 8; ++i) out.add(bell(note(steps[i]), 0.5, 0.5), 0.045 * i, 0.5);
    fade(out, 0, 0.2);
    normalise(out, 0.65);
    return out;
}

std::vector<Effect> build() {
    std::vector<Effect> all;
    for (int i = 1; i <= 18; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "click_%02d", i);
        // click counts from 0, unlike the other numbered effects, so click_01 is index 0. i is
        // captured by value because the function runs after the loop has ended.
        all.push_back({name, [i] { return click(i - 1); }});
    }
    for (int i = 1; i <= 3; ++i) all.push_back({"pop_" + std::to_string(i), [i] { return pop(i); }});
    all.push_back({"tap", tap});
    all.push_back({"pour", pourLiquid});
    all.push_back({"pour_grains", pourGrains});
    all.push_back({"water_running", waterRunning});
    all.push_back({"sizzle", sizzle});
    for (int i = 1; i <= 2; ++i) all.push_back({"chop_" + std::to_string(i), [i] { return chop(i); }});
    for (int i = 1; i <= 2; ++i) all.push_back({"whoosh_" + std::to_string(i), [i] { return whoosh(i); }});
    all.push_back({"bubbling", boiling});
    all.push_back({"blender", blender});
    all.push_back({"stir", stir});
    all.push_back({"scrubbing", scrub});
    all.push_back({"rolling", rolling});
    for (int i = 1; i <= 3; ++i) all.push_back({"crunch_" + std::to_string(i), [i] { return crunch(i); }});
    all.push_back({"drink", drink});
    all.push_back({"fall", fall});
    all.push_back({"wind", wind});
    all.push_back({"win", winJingle});
    for (int i = 1; i <= 2; ++i)
        all.push_back({"celebrate_" + std::to_string(i), [i] { return celebrate(i); }});
    all.push_back({"sparkle", sparkle});
    all.push_back({"music", backgroundMusic});
    return all;
}

}  // namespace

// The list is built once, on the first call, and lives until the program ends, so the reference
// may be kept. Building it makes no sound yet.
const std::vector<Effect>& catalogue() {
    static const std::vector<Effect> all = build();
    return all;
}

}  // namespace khana::soundgen
