// What the per-frame state passes cost: a preference commit, the audio pass, the particle pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/render/particle_pass.hpp"
#include "platform/store/preferences.hpp"

using namespace khana;

namespace {

// Scratch folder for one benchmark. It is declared before the World, and locals are destroyed in
// reverse order, so the world is gone before the folder is deleted.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array,
        // not a pointer to a literal.
        char tmpl[] = "/tmp/khana-bench-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// A frame in which one value changed: the commit is one SQLite transaction, synced to disk.
void BM_FrameWithOnePreferenceChange(benchmark::State& state) {
    TempDir dir;
    World world;
    auto& prefs = world.addSystem<Preferences>(dir.path.string());
    int i = 0;
    for (auto _ : state) {
        // The keys rotate through Item0 to Item24 while i keeps growing, so a key never gets the
        // value it already holds: Item3 is set to 3, then to 28.
        prefs.setInt("Item" + std::to_string(i % 25), i);
        ++i;
        world.frame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithOnePreferenceChange)->Unit(benchmark::kMicrosecond);

void BM_FrameWithNoPreferenceChange(benchmark::State& state) {
    TempDir dir;
    World world;
    auto& prefs = world.addSystem<Preferences>(dir.path.string());
    // Written and run through one frame before timing, so the timed frames have no changed value
    // to commit.
    prefs.setInt("T1", 1);
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithNoPreferenceChange)->Unit(benchmark::kMicrosecond);

void BM_AudioPass(benchmark::State& state) {
    World world;
    world.addSystem<AudioSystem>(world);
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.createObject("s").addComponent<AudioSource>();
        s.clip.name = "music";
        // Looping keeps the music going however many iterations run; the one-shot click below is
        // started once per source, before timing.
        s.loop = true;
        s.play();
        s.playOneShot({"click"});
    }
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_AudioPass)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ParticlePass(benchmark::State& state) {
    World world;
    world.addSystem<ParticlePass>(world);
    auto& ps = world.createObject("burst").addComponent<ParticleSystem>();
    // No steady emission: the burst alone supplies the particles, and the cap equals it so that
    // all 1000 of Arg(1000) fit.
    ps.rate = 0;
    ps.burst = static_cast<int>(state.range(0));
    ps.maxParticles = ps.burst;
    // About 31 years of simulated time, so particles do not expire while the loop runs and the
    // load stays constant.
    ps.lifetime = 1e9f;
    ps.gravity = 9.8f;
    ps.play();
    // An untimed frame, which keeps the first frame after play() out of the measurement.
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_ParticlePass)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, so log lines do not mix with the results.
    Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
