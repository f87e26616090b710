// Every sound the manifest names has been made at build time: a 16-bit mono 44.1 kHz WAV of a
// believable length that is neither silent nor clipped, loops without a click where it loops,
// and comes out the same every time it is made.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "tests/assets/asset_paths.hpp"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so the generator
// inherits the test's environment.
extern char** environ;

namespace khana::test {
namespace {

namespace fs = std::filesystem;

struct Clip {
    double seconds = 0;
    std::vector<int16_t> samples;
};

// Fills clip on success and why on failure, never both. SDL_LoadWAV reports the file's own format
// without converting it, so the format check judges the file itself. A failed load leaves no
// buffer to free; after a successful one the buffer is freed whether or not the format fits.
bool loadWav(const fs::path& file, Clip& clip, std::string& why) {
    SDL_AudioSpec have;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &have, &buf, &len)) {
        why = SDL_GetError();
        return false;
    }
    const bool ok = have.freq == 44100 && have.channels == 1 && have.format == AUDIO_S16LSB;
    if (ok) {
        // len counts bytes, so the range holds len / 2 samples: 88200 bytes are 44100 samples, or
        // one second. The cast is valid only after the format check above.
        clip.samples.assign(reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + len));
        clip.seconds = double(clip.samples.size()) / 44100.0;
    } else {
        why = "not 16-bit mono 44.1 kHz";
    }
    SDL_FreeWAV(buf);
    return ok;
}

// Length limits by kind of sound; the first matching prefix wins.
struct Range {
    const char* prefix;
    double lo, hi;
};
// The empty prefix matches every name, so it must stay last; a row placed after it would never be
// reached. "click_07" gets 0.05 to 0.4 s, while "wind" matches no named row and gets 0.2 to 3 s.
constexpr Range kRanges[] = {
    {"click_", 0.05, 0.4}, {"pop_", 0.05, 0.4}, {"tap", 0.05, 0.3},
    {"praise_", 0.3, 2.0}, {"amazing", 0.3, 2.0}, {"great_job", 0.3, 2.0}, {"very_good", 0.3, 2.0},
    {"music", 30.0, 60.0},
    {"water_running", 2.0, 6.0}, {"sizzle", 2.0, 6.0}, {"bubbling", 2.0, 6.0}, {"blender", 2.0, 6.0},
    {"", 0.2, 3.0},
};
const char* kLoops[] = {"music", "water_running", "sizzle", "bubbling", "blender", "wind"};

// rfind with position 0 can match only at the start, which makes it a prefix test.
Range rangeFor(const std::string& name) {
    for (const Range& r : kRanges)
        if (name.rfind(r.prefix, 0) == 0) return r;
    return kRanges[std::size(kRanges) - 1];
}

// A generated file wins over one in the assets folder. The fallback path is returned without a
// check, so a missing file shows up as a load error in loadWav.
fs::path soundFile(const std::string& file) {
    fs::path generated = fs::path(generatedSoundsDir()) / file;
    if (fs::exists(generated)) return generated;
    return fs::path(assetsDir()) / "sounds" / file;
}

class SoundFiles : public ::testing::Test {
protected:
    // Runs once for the suite, so the files are decoded a single time. A file that fails goes into
    // problems and the loop carries on, so one run reports every bad entry.
    static void SetUpTestSuite() {
        const auto manifest = readJson(assetsDir() + "/sounds.json");
        ASSERT_FALSE(manifest.is_discarded()) << "assets/sounds.json does not parse";
        for (const auto& [name, entry] : manifest["sounds"].items()) {
            std::string why;
            Clip clip;
            const fs::path file = soundFile(entry["file"].get<std::string>());
            if (loadWav(file, clip, why)) clips[name] = std::move(clip);
            else problems[name] = file.string() + ": " + why;
        }
    }
    static inline std::map<std::string, Clip> clips;
    static inline std::map<std::string, std::string> problems;
};

TEST_F(SoundFiles, EveryEntryIsThereWithAFittingLengthAndLevel) {
    for (const auto& [name, why] : problems) ADD_FAILURE() << name << ": " << why;
    // With no clips at all the loop below would pass without checking anything.
    ASSERT_FALSE(clips.empty());
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const Range r = rangeFor(name);
        EXPECT_GE(clip.seconds, r.lo);
        EXPECT_LE(clip.seconds, r.hi);
        int peak = 0;
        double energy = 0;
        for (int16_t s : clip.samples) {
            peak = std::max(peak, std::abs(int(s)));
            energy += double(s) * s;
        }
        // Peak and RMS catch different faults: a single spike in silence has a good peak but
        // almost no RMS. The limits are a peak of at least 9831 out of 32768 and an RMS above
        // about 655.
        const double rms = std::sqrt(energy / double(clip.samples.size())) / 32768.0;
        EXPECT_GT(peak / 32768.0, 0.3) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(rms, 0.02) << "mostly silence";
    }
}

TEST_F(SoundFiles, TheClicksAndThePraisesAreAllDifferent) {
    // Random picks among copies of one sound would sound like one sound.
    for (const char* group : {"click_", "praise_"}) {
        // Holds pointers into clips, which does not change during the test, so each clip is
        // compared with all earlier ones of its group without copying samples.
        std::vector<const std::vector<int16_t>*> seen;
        for (const auto& [name, clip] : clips) {
            if (name.rfind(group, 0) != 0) continue;
            for (const auto* other : seen) EXPECT_NE(*other, clip.samples) << name << " repeats another " << group;
            seen.push_back(&clip.samples);
        }
        // Seven praises, in English, Hindi and Urdu.
        EXPECT_EQ(seen.size(), std::string(group) == "click_" ? 18u : 21u) << group;
    }
}

TEST_F(SoundFiles, LoopsHaveNoSeam) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        // Must come before the lookup below, since operator[] would insert an empty clip for a
        // missing name and front() on that is undefined.
        ASSERT_TRUE(clips.count(name));
        const auto& s = clips[name].samples;
        // The step from the last sample back to the first must be no bigger than the steps
        // the sound takes anyway.
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Takes the 99th percentile step, so a few sharp jumps inside the sound do not loosen the
        // limit. With 88200 samples there are 88199 steps and the chosen index is 87317.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.99), steps.end());
        const int usual = steps[size_t(steps.size() * 0.99)];
        EXPECT_LE(std::abs(s.front() - s.back()), usual);
    }
}

TEST(SoundGenerator, MakesTheSameBytesEveryTime) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("khana-soundgen-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = dir.string();
    for (const char* name : {"sizzle", "click_07"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> args = {KHANA_SOUNDGEN, out, name};
        std::vector<char*> argv;
        // argv points into the strings in args, so args must not change from here until the spawn;
        // the closing null pointer ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, KHANA_SOUNDGEN, nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        // The generator must have exited before its file is read.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        auto bytes = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::vector<char>(std::istreambuf_iterator<char>(in), {});
        };
        const auto fresh = bytes(dir / (std::string(name) + ".wav"));
        // A file that cannot be opened reads as empty, so without this check two missing files
        // would count as equal.
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(fresh, bytes(fs::path(generatedSoundsDir()) / (std::string(name) + ".wav")));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace khana::test
