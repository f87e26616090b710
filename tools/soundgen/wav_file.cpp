/*
 * Writes a fixed header and then the samples, building each number byte by byte so the file is
 * little-endian on any host.
 */
#include "tools/soundgen/wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace khana::soundgen {

namespace {

void put32(std::ofstream& out, uint32_t v) {
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

void put16(std::ofstream& out, uint16_t v) {
    char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 36 remaining header bytes plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sampleRate));
    // Bytes per second, at two bytes a sample: 44100 gives 88200.
    put32(out, uint32_t(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the scaled value within ±32767, so the 16-bit cast cannot wrap.
        float c = std::clamp(s, -1.0f, 1.0f);
        put16(out, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return bool(out);
}

}  // namespace khana::soundgen
