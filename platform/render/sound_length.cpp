/*
 * Works out how long a sound lasts by walking its container's headers, without decoding any audio.
 * The leading bytes choose the WAV or Ogg reader, each of which returns seconds or leaves a reason
 * in why. clipLengthsOf() wraps this in a lookup by sound name that remembers its answers.
 */
#include "platform/render/sound_length.hpp"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"
#include "platform/render/asset_manifest.hpp"

namespace khana {

namespace {

// Reads an unsigned little-endian number; the caller checks that the bytes are there. 44 AC 00 00
// gives 0xAC44, which is 44100.
std::uint64_t little(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::optional<double> wavLength(const std::string& b, std::string& why) {
    std::uint64_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        std::uint64_t size = little(b, at + 4, 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) break;
            byteRate = little(b, body + 8, 4);
        } else if (id == "data") {
            if (byteRate == 0) {
                why = "a WAV file whose format chunk is missing or says 0 bytes a second";
                return std::nullopt;
            }
            // A file cut short plays what it holds.
            std::uint64_t held = std::min<std::uint64_t>(size, b.size() - body);
            // 88200 bytes at 176400 a second last 0.5 s.
            return static_cast<double>(held) / static_cast<double>(byteRate);
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    why = "a WAV file without a readable format and data chunk";
    return std::nullopt;
}

// An Ogg file's length is the granule position of its last page over the stream's rate.
std::optional<double> oggLength(const std::string& b, std::string& why) {
    double rate = 0, preSkip = 0;
    // The 7-byte marker is followed by a 4-byte version and a channel count, which puts the sample
    // rate at offset 12.
    if (auto v = b.find("\x01vorbis"); v != std::string::npos && v + 16 <= b.size()) {
        rate = static_cast<double>(little(b, v + 12, 4));
    } else if (auto o = b.find("OpusHead"); o != std::string::npos && o + 12 <= b.size()) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = static_cast<double>(little(b, o + 10, 2));
    }
    if (rate <= 0) {
        why = "an Ogg file that is neither Vorbis nor Opus";
        return std::nullopt;
    }
    // Searches backwards for the last page with a usable position. At offset 0 the loop must stop
    // itself, since at - 1 would wrap round and restart the search from the end.
    for (std::size_t at = b.rfind("OggS"); at != std::string::npos; at = at == 0 ? std::string::npos : b.rfind("OggS", at - 1)) {
        if (at + 14 > b.size()) continue;
        std::uint64_t granule = little(b, at + 6, 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        // Opus counts its pre-skip samples in the granule: (48312 - 312) / 48000 is 1 s.
        return std::max(0.0, (static_cast<double>(granule) - preSkip) / rate);
    }
    why = "an Ogg file without a page that says how long it is";
    return std::nullopt;
}

}  // namespace

std::optional<double> soundDataLength(const std::string& b, std::string& why) {
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) return wavLength(b, why);
    if (b.size() >= 4 && b.compare(0, 4, "OggS") == 0) return oggLength(b, why);
    why = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

std::optional<double> soundFileLength(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return soundDataLength(s.str(), why);
}

// The returned function keeps a reference to the manifest, which must outlive it. Copies of the
// function share one cache.
std::function<double(const std::string&)> clipLengthsOf(const AssetManifest& manifest) {
    auto known = std::make_shared<std::map<std::string, double>>();
    return [&manifest, known](const std::string& name) {
        if (auto it = known->find(name); it != known->end()) return it->second;
        const SoundDef* sound = manifest.sound(name);
        if (!sound) throw SceneFault(manifest.whyNoSound(name));
        // This reason stands when the path is empty; soundFileLength() writes its own on failure.
        std::string path = manifest.soundPath(*sound), why = "its file " + sound->file + " is in no sounds folder";
        std::optional<double> seconds = path.empty() ? std::nullopt : soundFileLength(path, why);
        if (!seconds) Log::error("sound \"" + name + "\": " + why + "; it counts as lasting 1 s");
        // Storing the fallback too is what limits the log to one line per name.
        return (*known)[name] = seconds.value_or(1.0);
    };
}

}  // namespace khana
