// Engine costs: one headless frame of a busy scene, loading that scene from its file, the
// demo script and the biryani playthrough played headless.
// Run: build/bench/engine_bench (see bench/README.md).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_world.hpp"
#include "bench/bench_ticker.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/headless_run.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script_runner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/tween/tween.hpp"

using namespace khana;

namespace {

// Starts endless tweens on its object, like idle bobbing and pulsing.
struct BenchBobber : Component {
    void start() override {
        tween::moveY(object(), object().position().y + 0.3f, 0.8f).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
    }
};

void bindBenchClasses() {
    Registry::global().add<BenchTicker>("BenchTicker");
    Registry::global().add<BenchBobber>("BenchBobber");
}

std::string busySceneFile() {
    static std::string path;
    if (!path.empty()) return path;
    std::ostringstream s;
    s << "{ \"objects\": [\n";
    s << R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] })";
    for (int i = 0; i < 300; ++i) {
        float x = -4.5f + 0.03f * static_cast<float>(i), y = -2.5f + 0.016f * static_cast<float>(i);
        s << ",\n{ \"name\": \"s" << i << "\", \"position\": [" << x << ", " << y << ", 0], \"components\": [ "
          << R"({ "type": "SpriteRenderer", "sprite": "particle_dot", "sortingOrder": )" << (i % 7) << " }";
        if (i < 100) s << R"(, { "type": "BenchBobber" })";
        if (i < 20) s << R"(, { "type": "BenchTicker" })";
        if (i >= 100 && i < 130) {
            bool trigger = i < 110;
            s << R"(, { "type": "BoxCollider", "size": [0.4, 0.4], "isTrigger": )" << (trigger ? "true" : "false") << " }";
            if (i >= 110 && i < 120) s << R"(, { "type": "Rigidbody", "isKinematic": true })";
        }
        s << " ] }";
    }
    s << "\n] }\n";
    auto dir = std::filesystem::temp_directory_path() / "khana-bench";
    std::filesystem::create_directories(dir);
    path = (dir / "busy.json").string();
    std::ofstream(path) << s.str();
    return path;
}

std::unique_ptr<World> makeBenchWorld() {
    EngineOptions o;
    o.sourceDir = KHANA_SOURCE_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "khana-bench" / "data").string();
    o.seed = 1;
    auto world = makeWorld(o);
    world->addClasses(bindBenchClasses);
    return world;
}

void BM_HeadlessFrame(benchmark::State& state) {
    Log::setQuiet(true);
    auto world = makeBenchWorld();
    std::string error;
    if (!loadStartScene(*world, 0, busySceneFile(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) world->frame(1.0 / 60);  // past the start-up of every component
    for (auto _ : state) world->frame(1.0 / 60);
    state.counters["routines"] = static_cast<double>(world->routines().running());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadBusyScene(benchmark::State& state) {
    Log::setQuiet(true);
    auto world = makeBenchWorld();
    std::string file = busySceneFile(), error;
    for (auto _ : state) {
        if (!world->loadSceneFileNow(file, "busy")) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadBusyScene)->Unit(benchmark::kMillisecond);

// Game seconds played per wall second by an automation script, headless, from a fresh data
// folder each time (set-up and scene loads included, as a test run has them). The store lives
// in memory-backed /dev/shm when there is one, so the figure is the engine's and not the disk's.
void playScript(benchmark::State& state, const std::string& scriptFile, bool game, int buildIndex, const std::string& sceneFile) {
    Log::setQuiet(true);
    std::ostringstream err;
    auto script = automation::loadScript(std::string(KHANA_SOURCE_DIR) + "/" + scriptFile, err);
    if (!script) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    auto shm = std::filesystem::path("/dev/shm");
    auto dataDir = (std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path()) / "khana-bench-script";
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        auto t0 = std::chrono::steady_clock::now();
        EngineOptions o;
        o.sourceDir = KHANA_SOURCE_DIR;
        o.dataDir = dataDir.string();
        o.seed = 1;
        auto world = game ? makeGameWorld(o) : makeWorld(o);
        std::string error;
        if (!loadStartScene(*world, buildIndex, sceneFile.empty() ? "" : std::string(KHANA_SOURCE_DIR) + "/" + sceneFile, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        automation::Recorder recorder(*world);
        automation::ScriptRunner runner(*world, recorder, *script, {});
        auto result = runner.run();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += world->time();
        if (result.status != 0) {
            state.SkipWithError((scriptFile + " failed: " + result.message).c_str());
            return;
        }
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

// The engine's demo scene and its script.
void BM_DemoScript(benchmark::State& state) { playScript(state, "tests/engine/demo.play", false, 0, "scenes/00-demo.json"); }
BENCHMARK(BM_DemoScript)->Unit(benchmark::kMillisecond);

// The whole biryani, from the first start to the ticked selection screen, in the real game.
void BM_BiryaniPlaythrough(benchmark::State& state) { playScript(state, "tests/serving/biryani_journey.play", true, 0, ""); }
BENCHMARK(BM_BiryaniPlaythrough)->Unit(benchmark::kMillisecond);

// Every journey of the tests, each from the first start through its dish to the selection
// screen: the juices are the ones with the most physics.
const char* const kJourneys[] = {
    "tests/serving/biryani_journey.play", "tests/serving/chapati_journey.play", "tests/serving/dates_journey.play",
    "tests/serving/fries_journey.play",   "tests/serving/kheer_journey.play",   "tests/serving/samosa_journey.play",
    "tests/juice/journey_apple.play",     "tests/juice/journey_blueberry.play", "tests/juice/journey_grapes.play",
    "tests/juice/journey_kiwi.play",      "tests/juice/journey_mango.play",     "tests/juice/journey_strawberry.play",
    "tests/juice/journey_watermelon.play",
};
void BM_Journey(benchmark::State& state) {
    const char* file = kJourneys[state.range(0)];
    state.SetLabel(std::filesystem::path(file).stem().string());
    playScript(state, file, true, 0, "");
}
BENCHMARK(BM_Journey)->DenseRange(0, std::size(kJourneys) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
