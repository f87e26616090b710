// How the headless frame grows with the scene: one kind of object at a time (sprites, tweens,
// routines, static colliders, tweened kinematic bodies, moving dynamic bodies) at 100, 1,000
// and 10,000 objects, in a world made as the game makes it. Reported per frame and per object;
// a per-object cost that stays flat from 1,000 to 10,000 is what scaling well means.
//
//     build/bench/scaling_bench                          the Google Benchmark run
//     build/bench/scaling_bench --frames KIND N FRAMES   plays FRAMES frames of one scene inside
//                                                        measuredFrames(), for callgrind:
//     valgrind --tool=callgrind --toggle-collect='*measuredFrames*' build/bench/scaling_bench --frames static 10000 100
//
// (see bench/README.md).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ticker.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"

using namespace khana;

namespace {

enum class Kind { Sprites, Tweens, Routines, StaticColliders, KinematicBodies, DynamicBodies };

constexpr const char* kKindNames[] = {"sprites", "tweens", "routines", "static", "kinematic", "dynamic"};
// Between grid cells: boxes are 0.4 across, so even with Box2D's margins (0.1 a side) no two
// are near enough to be looked at together.
constexpr float kSpacing = 1.0f;

// One scene of n objects of one kind on a square grid, in a world as the game makes it.
struct Scene {
    std::unique_ptr<World> world;
    std::vector<Object*> objects;
    Kind kind;
    float height = 0;  // of the grid, for the dynamic bodies' wrap-around
    long long frames = 0;

    Scene(Kind k, int n) : kind(k) {
        Log::setQuiet(true);
        EngineOptions o;
        o.sourceDir = KHANA_SOURCE_DIR;
        o.dataDir = (std::filesystem::temp_directory_path() / "khana-bench-scaling").string();
        o.seed = 1;
        world = makeWorld(o);
        Object& cam = world->createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.localPosition = {0, 0, -10};
        cam.addComponent<Camera>();
        int side = 1;
        while (side * side < n) ++side;
        height = static_cast<float>(side) * kSpacing;
        for (int i = 0; i < n; ++i) {
            Object& obj = world->createObject("o" + std::to_string(i));
            obj.localPosition = {static_cast<float>(i % side) * kSpacing - 30, static_cast<float>(i / side) * kSpacing - 30, 0};
            add(kind, obj);
            objects.push_back(&obj);
        }
        for (int i = 0; i < 120; ++i) frame();  // past every component's start
    }

    static void add(Kind kind, Object& obj) {
        auto collider = [&] { obj.addComponent<BoxCollider>().size = {0.4f, 0.4f}; };
        auto body = [&](bool kinematic) {
            auto& rb = obj.addComponent<Rigidbody>();
            rb.isKinematic = kinematic;
            rb.useGravity = false;
            return &rb;
        };
        switch (kind) {
            case Kind::Sprites: obj.addComponent<SpriteRenderer>().sprite.name = "particle_dot"; break;
            case Kind::Tweens:
                tween::moveY(obj, obj.localPosition.y + 0.1f, 0.8f).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
                break;
            case Kind::Routines: obj.addComponent<BenchTicker>(); break;
            case Kind::StaticColliders: collider(); break;
            case Kind::KinematicBodies:
                collider();
                body(true);
                tween::moveY(obj, obj.localPosition.y + 0.1f, 0.8f).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
                break;
            case Kind::DynamicBodies:
                collider();
                // A steady fall (no gravity, so no body ever catches up with the one below it).
                body(false)->setVelocity({0, -1});
                break;
        }
    }

    void frame() {
        world->frame(1.0 / 60);
        // Dynamic bodies that fell off the bottom of the grid start again at its top, as a
        // script would put them back: once a second, so the check costs next to nothing.
        if (++frames % 60 == 0 && kind == Kind::DynamicBodies)
            for (Object* o : objects)
                if (o->localPosition.y < -30 - kSpacing) o->localPosition.y += height;
    }
};

void BM_Frame(benchmark::State& state) {
    Kind kind = static_cast<Kind>(state.range(0));
    int n = static_cast<int>(state.range(1));
    Scene scene(kind, n);
    for (auto _ : state) scene.frame();
    state.SetLabel(kKindNames[state.range(0)]);
    // Seconds of frame per object (shown in the time unit's scale by the console reporter).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"kind", "objects"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {100, 1000, 10000}})
    ->Unit(benchmark::kMicrosecond);

// Kept out of line, so that callgrind can count exactly these frames (--toggle-collect).
__attribute__((noinline)) void measuredFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.frame();
}

int framesMode(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: scaling_bench --frames sprites|tweens|routines|static|kinematic|dynamic N FRAMES\n";
        return 2;
    }
    int kind = -1;
    for (int k = 0; k < 6; ++k)
        if (std::strcmp(argv[2], kKindNames[k]) == 0) kind = k;
    int n = std::atoi(argv[3]), frames = std::atoi(argv[4]);
    if (kind < 0 || n <= 0 || frames <= 0) {
        std::cerr << "scaling_bench: unknown kind or bad count\n";
        return 2;
    }
    Scene scene(static_cast<Kind>(kind), n);
    measuredFrames(scene, frames);
    std::cout << kKindNames[kind] << " " << n << ": " << frames << " frames measured\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--frames") == 0) return framesMode(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
