// Sprite stress: N moving, turning, half-transparent sprites of one 64 x 64 texture at 1280 x 720,
// drawn by the engine from its scene state and by a plain SDL_Renderer loop that knows no
// engine, the two alternating frame by frame in one run, on the window's default renderer and
// on the software renderer. Then N upright sprites (moving, not turning) with the pictures drawn
// at the camera's size as the window draws them, against a loop that draws as a plain SDL
// program does: each texture at its own size on whole pixels, sampled nearest. Also the start-up of the real game to its first drawn frame, and
// (--plain-window) a plain SDL window to set the game's start-up and memory against.
// Needs a display: xvfb-run build/bench/sprite_stress_bench (see bench/README.md).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_world.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/process_stats.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/present/window_events.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sprite_renderer.hpp"

using namespace khana;
using Stopwatch = std::chrono::steady_clock;

namespace {

constexpr float kSide = 0.5f;  // world units: 64 pixels at the manifest's 128 a unit

// Where sprite i is at time t, in world units and degrees: both loops move the same way.
struct Pose {
    float x, y, angle;
};
Pose poseOf(int i, double t) {
    float phase = static_cast<float>(i) * 0.618f;
    return {4.5f * std::sin(static_cast<float>(t) * 0.7f + phase * 3.1f), 2.5f * std::cos(static_cast<float>(t) * 0.9f + phase * 1.7f),
            static_cast<float>(t) * 90.0f + static_cast<float>(i) * 7.0f};
}

// One window and renderer per renderer kind, kept for the whole run.
struct Stage {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TempDir dir;
    AssetManifest manifest;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<Painter> painter;
    SDL_Texture* texture = nullptr;  // the engine's own picture of the sprite, shared with the plain loop
    // The same at the camera's pixels a unit, as the window makes its pictures (67 x 67).
    std::unique_ptr<TextureCache> shownCache;
    std::unique_ptr<Painter> shownPainter;
    SDL_Texture* shown = nullptr;
    int shownSide = 0;
    std::string error;

    explicit Stage(bool software) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError() + " (run under xvfb-run)";
            return;
        }
        window = SDL_CreateWindow(software ? "stress (software)" : "stress (default)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  1280, 720, 0);
        // Naming a driver turns batching off unless asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer = window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
        if (!renderer) {
            error = std::string("no renderer: ") + SDL_GetError();
            return;
        }
        std::filesystem::create_directories(dir.path() + "/assets");
        std::ofstream(dir.path() + "/assets/ball.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
               "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#ff8a3d\" stroke=\"#b4481a\" stroke-width=\"4\"/>"
               "<rect x=\"26\" y=\"6\" width=\"12\" height=\"20\" fill=\"#ffffff\"/></svg>";
        manifest = AssetManifest(AssetDirs{dir.path(), ""});
        manifest.readSprites(R"({ "pixelsPerUnit": 128, "sprites": { "ball": { "svg": "ball.svg", "size": [0.5, 0.5] } } })",
                             "bench sprites");
        manifest.readFonts(R"({ "ui": { "file": "", "pattern": "Comic Neue:bold" }, "emoji": { "file": "", "size": 109 } })", "bench");
        fonts = std::make_unique<FontLibrary>(manifest.fonts());
        cache = std::make_unique<TextureCache>(renderer, manifest, *fonts);
        painter = std::make_unique<Painter>(*cache);
        texture = cache->sprite("ball", "the benchmark").texture;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w != 64 || h != 64) error = "the sprite is not 64 x 64";
        shownCache = std::make_unique<TextureCache>(renderer, manifest, *fonts, rasterScaleFor(720, nullptr, manifest));
        shownPainter = std::make_unique<Painter>(*shownCache);
        shown = shownCache->sprite("ball", "the benchmark").texture;
        SDL_QueryTexture(shown, nullptr, nullptr, &shownSide, &h);
    }
    ~Stage() {
        shownPainter.reset();
        shownCache.reset();
        painter.reset();
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    // Waits until the frame is really drawn, so the two loops' work cannot overlap.
    void finish() {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
    }
};

Stage& stage(bool software) {
    static std::unique_ptr<Stage> stages[2];
    auto& s = stages[software ? 1 : 0];
    if (!s) s = std::make_unique<Stage>(software);
    return *s;
}

// The scene: a camera and N sprite objects.
struct StressScene {
    World world;
    std::vector<Object*> sprites;
    explicit StressScene(int n) {
        Object& cam = world.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        for (int i = 0; i < n; ++i) {
            Object& o = world.createObject("ball");
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite.name = "ball";
            r.color = {1, 1, 1, 0.6f + 0.4f * static_cast<float>(i % 5) / 4};
            r.sortingOrder = i % 3;
            sprites.push_back(&o);
        }
    }
};

void engineFrame(Stage& st, StressScene& scene, double t, bool upright = false) {
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
        Pose p = poseOf(static_cast<int>(i), t);
        Object& o = *scene.sprites[i];
        o.localPosition = {p.x, p.y, 0};
        o.localRotation = upright ? 0 : p.angle;
    }
    // As the window draws a frame (this one always differs from the last).
    (upright ? st.shownPainter : st.painter)->paintWindowIfChanged(scene.world, SDL_Rect{0, 0, 1280, 720}, 1280, 720);
    st.finish();
}

// What a plain SDL program does with upright sprites: each texture at its own size, on whole
// pixels, sampled nearest (SDL's default).
void uprightPlainFrame(Stage& st, int n, double t) {
    const float pxPerUnit = 720.0f / 5.4f;
    const int side = st.shownSide;
    SDL_SetTextureScaleMode(st.shown, SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(st.renderer, 250, 240, 225, 255);
    SDL_RenderClear(st.renderer);
    for (int order = 0; order < 3; ++order)
        for (int i = order; i < n; i += 3) {
            Pose p = poseOf(i, t);
            SDL_Rect dst{static_cast<int>(std::lround(640 + p.x * pxPerUnit - side / 2.0f)),
                         static_cast<int>(std::lround(360 - p.y * pxPerUnit - side / 2.0f)), side, side};
            SDL_SetTextureColorMod(st.shown, 255, 255, 255);
            SDL_SetTextureAlphaMod(st.shown, static_cast<Uint8>(std::lround((0.6f + 0.4f * static_cast<float>(i % 5) / 4) * 255)));
            SDL_RenderCopy(st.renderer, st.shown, nullptr, &dst);
        }
    st.finish();
}

// What a hand-written loop does: the same poses, the same picture, straight to SDL.
void plainFrame(Stage& st, int n, double t) {
    const float pxPerUnit = 720.0f / 5.4f, side = kSide * pxPerUnit;
    SDL_SetRenderDrawColor(st.renderer, 250, 240, 225, 255);
    SDL_RenderClear(st.renderer);
    // Drawn in the engine's order (sorting order 0, 1, 2), so both draw the same picture.
    for (int order = 0; order < 3; ++order)
        for (int i = order; i < n; i += 3) {
            Pose p = poseOf(i, t);
            SDL_FRect dst{640 + p.x * pxPerUnit - side / 2, 360 - p.y * pxPerUnit - side / 2, side, side};
            SDL_SetTextureColorMod(st.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(st.texture, static_cast<Uint8>(std::lround((0.6f + 0.4f * static_cast<float>(i % 5) / 4) * 255)));
            SDL_RenderCopyExF(st.renderer, st.texture, nullptr, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
        }
    st.finish();
}

// The real game from nothing to its first drawn frame of scene 0, the way the window does it:
// engine set-up, the scene loaded, the window, the scene's pictures drawn while the renderer
// starts, the textures made, one frame drawn and shown. Once: it is the cold start a player
// waits for (a process start adds its own few milliseconds; the game logs its own figure).
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Stopwatch::now();
        auto since = [last = start]() mutable {
            auto now = Stopwatch::now();
            double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            return ms;
        };
        TempDir data;
        EngineOptions options{KHANA_SOURCE_DIR, data.path(), 1u, false, {}};
        auto world = makeGameWorld(options);
        std::string error;
        if (!loadStartScene(*world, 0, "", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["scene_ms"] = since();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no display (run under xvfb-run)");
            return;
        }
        SDL_Window* window = SDL_CreateWindow("start-up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
        const AssetManifest& manifest = AssetManifest::of(KHANA_SOURCE_DIR);
        FontLibrary fonts(manifest.fonts());
        auto ahead = std::async(std::launch::async, [&] { return preparePictures(*world, manifest, fonts, manifest.pixelsPerUnit()); });
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
        state.counters["window_ms"] = since();
        {
            TextureCache cache(renderer, manifest, fonts);
            cache.adopt(ahead.get());
            state.counters["textures_ms"] = since();  // what the pictures took beyond the window's start
            Painter painter(cache);
            world->frame(1.0 / 60);
            painter.paintWindow(*world, fitGameView(1280, 720), 1280, 720);
            SDL_RenderPresent(renderer);
            double ms = std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
            state.SetIterationTime(ms / 1000);
            state.counters["first_frame_ms"] = ms;
            state.counters["textures"] = static_cast<double>(cache.builtSprites());
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SpriteStress(benchmark::State& state) {
    bool software = state.range(0) != 0;
    int n = static_cast<int>(state.range(1));
    bool upright = state.range(2) != 0;
    Stage& st = stage(software);
    if (!st.error.empty()) {
        state.SkipWithError(st.error.c_str());
        return;
    }
    StressScene scene(n);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(st.renderer, &info);
    state.SetLabel(info.name);
    std::vector<double> engine, plain;
    double t = 0;
    for (auto _ : state) {
        // Alternate which goes first, so neither always inherits the other's leftovers.
        bool engineFirst = engine.size() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            bool doEngine = (k == 0) == engineFirst;
            auto start = Stopwatch::now();
            if (doEngine)
                engineFrame(st, scene, t, upright);
            else if (upright)
                uprightPlainFrame(st, n, t);
            else
                plainFrame(st, n, t);
            double ms = std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
            (doEngine ? engine : plain).push_back(ms);
        }
        state.SetIterationTime((engine.back() + plain.back()) / 1000);
        t += 1.0 / 60;
    }
    double e = median(engine), p = median(plain);
    state.counters["engine_ms"] = e;
    state.counters["plain_ms"] = p;
    state.counters["ratio"] = p > 0 ? e / p : 0;
}
BENCHMARK(BM_SpriteStress)
    ->ArgNames({"software", "sprites", "upright"})
    ->ArgsProduct({{0, 1}, {100, 300, 1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

// A plain SDL window opened as the game opens its own (the same flags and hints, one clear a
// frame), for the game's start-up and memory to be set against: the time from the process's
// start to its first frame, then its peak memory after `frames` frames (about a second).
int plainWindow(int frames) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(0) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s (run under xvfb-run)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_SetRenderDrawColor(renderer, 250, 240, 225, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) std::printf("plain window: first frame drawn %ld ms after start\n", std::lround(secondsSinceStart() * 1000));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    std::printf("plain window: closed; peak memory %ld MB\n", std::lround(peakMegabytes()));
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--plain-window") == 0) return plainWindow(argc > 2 ? std::atoi(argv[2]) : 60);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
