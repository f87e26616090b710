#include "platform/present/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/process_stats.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/screenshot.hpp"
#include "platform/present/sound_mirror.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/present/window_events.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/services/services.hpp"

namespace khana {

namespace {

constexpr double kFrame = 1.0 / 60;

// Tells the window that a new scene is in place, so its pictures and sounds get built then,
// not at their first use in the middle of play.
class SceneWatch : public System {
public:
    bool fresh = true;
    void sceneLoaded() override { fresh = true; }
};

SDL_Renderer* makeRenderer(SDL_Window* window) {
    // Naming a driver would turn batching off; it is what keeps many sprites cheap.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

// A new file in the folder: khana-YYYYMMDD-HHMMSS[-N].png.
std::string screenshotPath(const std::string& dir) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::error_code ec;
    for (int n = 0;; ++n) {
        // Appended, not "-" + std::to_string(n): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
        std::string p = dir + "/khana-" + stamp;
        if (n) p.append("-").append(std::to_string(n));
        p += ".png";
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

// Freed memory goes back to the system rather than waiting in the allocator for the next
// scene, which would raise the peak each time a scene brings new pictures.
void giveBackMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// How the allocator holds the window's memory. One arena for all threads: each thread that
// draws a scene's pictures would get one of its own, and what it frees would sit there while
// the textures take new memory (some 15 MB more at the main menu). Big blocks (pictures,
// textures, sounds) mapped on their own, whatever size was freed last: given back when freed,
// they cannot leave the heap in pieces that scene after scene adds to the peak.
void tuneAllocator() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// What the window's start makes off its own thread: the world, and the first scene's pictures.
struct Ahead {
    World* world = nullptr;
    const AssetManifest* manifest = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    PreparedPictures pictures;
};

void takeScreenshot(World& world, const std::string& dir) {
    if (dir.empty()) {
        Log::warning("F12: no screenshot folder");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = screenshotPath(dir);
    if (writeScreenshot(world, path)) Log::info("screenshot: " + path);
}

}  // namespace

int runWindow(World& world, const WindowOptions& options) {
    return runWindow([&world] { return &world; }, options, 1);
}

int runWindow(const std::function<World*()>& makeWorld, const WindowOptions& options, int noWorldStatus) {
    tuneAllocator();
    if (!startSdlLibraries()) return 1;
    // The world is made while the window and its renderer open; neither needs the other. Until
    // it is made this thread leaves it alone and logs nothing (a fault of the scene's load must
    // come first, and the log's listeners belong to the world): a failure waits for it first.
    std::future<World*> made = std::async(std::launch::async, makeWorld);
    auto fail = [&made](const std::string& why) {
        if (made.valid()) made.wait();
        Log::error("no window: " + why);
        return 1;
    };
    // Mouse presses must not come back as touches either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Khana Kitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(320, options.width), std::max(180, options.height), flags);
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    // Pictures a little finer on big screens, never coarser than the manifest asks.
    int outW = 0, outH = 0;
    SDL_GetWindowSizeInPixels(window, &outW, &outH);
    float rasterScale = std::clamp(static_cast<float>(fitGameView(outW, outH).h) / kViewHeight, 1.0f, 2.0f);
    // The scene's pictures are drawn as soon as the world is made, while the renderer starts.
    auto ahead = std::async(std::launch::async, [&made, rasterScale] {
        Ahead a;
        a.world = made.get();
        a.manifest = &AssetManifest::ofThisBuild();
        a.fonts = std::make_unique<FontLibrary>(a.manifest->fonts());
        if (a.world) a.pictures = preparePictures(*a.world, *a.manifest, *a.fonts, a.manifest->pixelsPerUnit() * rasterScale);
        return a;
    });
    SDL_Renderer* renderer = makeRenderer(window);
    std::string noRenderer = renderer ? "" : SDL_GetError();
    Ahead got = ahead.get();
    auto closeWindow = [&] {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    };
    if (!renderer) {
        closeWindow();
        Log::error("no window: " + noRenderer);
        return 1;
    }
    if (!got.world) {
        closeWindow();
        return noWorldStatus;
    }
    World& world = *got.world;
    const AssetManifest& manifest = *got.manifest;
    FontLibrary& fonts = *got.fonts;
    SDL_SetWindowMinimumSize(window, 320, 180);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;

    {
        TextureCache cache(renderer, manifest, fonts, rasterScale);
        cache.adopt(std::move(got.pictures));
        Painter painter(cache);
        std::optional<SoundMirror> sound;  // opened once the first frame is on screen
        Log::info(std::string("window: drawing with ") + info.name + (vsync ? " (vsync)" : ""));
        if (auto* audio = world.system<AudioSystem>(); audio && !audio->clipLength) audio->clipLength = clipLengthsOf(manifest);
        auto* watch = world.system<SceneWatch>();
        if (!watch) watch = &world.addSystem<SceneWatch>();
        watch->fresh = true;

        WindowEvents events(world);
        bool fullscreen = options.fullscreen;
        // The grown-ups' choice of fullscreen, kept from an earlier run and changed in their settings.
        auto* services = world.system<Services>();
        auto setFullscreen = [&](bool on) {
            fullscreen = on;
            SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        };
        if (services) {
            if (services->fullscreen() && !fullscreen) setFullscreen(true);
            services->onFullscreen = setFullscreen;
        }
        auto last = std::chrono::steady_clock::now();
        double delta = kFrame;
        long long frames = 0;
        bool cursorShown = true;  // the system pointer, as the game last asked for it
        while (true) {
            int winW = 0, winH = 0;
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
            SDL_GetWindowSize(window, &winW, &winH);
            SDL_Rect view = fitGameView(outW, outH);
            events.setGeometry(view, outW, outH, winW, winH);

            bool quit = false;
            for (SDL_Event e; SDL_PollEvent(&e);) {
                switch (events.handle(e)) {
                    case WindowEvents::Request::Quit: quit = true; break;
                    case WindowEvents::Request::ToggleFullscreen:
                        if (services)
                            services->setFullscreen(!fullscreen);
                        else
                            setFullscreen(!fullscreen);
                        break;
                    case WindowEvents::Request::Screenshot: takeScreenshot(world, options.screenshotDir); break;
                    case WindowEvents::Request::None: break;
                }
            }
            if (quit || world.quitRequested()) break;
            if (options.beforeFrame && !options.beforeFrame()) break;
            world.frame(delta);
            if (world.quitRequested()) break;
            if (auto* input = world.system<InputSystem>(); input && input->cursorVisible() != cursorShown) {
                cursorShown = input->cursorVisible();
                SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
            }
            bool freshScene = watch->fresh;
            watch->fresh = false;
            if (freshScene) {
                // What the last scene alone used goes before the new one's pictures are made.
                cache.keepOnlyWhat(world);
                if (sound) sound->keepOnlyWhat(world);
                // Before the first frame there is nothing yet to give back that the call just
                // after it would not give back as well; the first frame need not wait for it.
                if (frames > 0) giveBackMemory();
                cache.prewarm(world);
            }

            painter.paintWindow(world, view, outW, outH);
            SDL_RenderPresent(renderer);
            if (++frames == 1) {
                Log::info("window: first frame drawn " + std::to_string(std::lround(secondsSinceStart() * 1000)) +
                          " ms after start, " + std::to_string(cache.builtSprites()) + " pictures built");
                // Sound follows the picture: opening it first would only hold the frame back.
                sound.emplace(manifest);
                if (sound->audible()) Log::info("window: sound on");
                freshScene = true;
            }
            if (freshScene) {
                sound->prewarm(world);
                giveBackMemory();
                Log::info("window: scene \"" + world.sceneName() + "\" in place, " + std::to_string(cache.builtSprites()) +
                          " pictures, " + std::to_string(std::lround(megabytes("VmRSS"))) + " MB in memory (peak " +
                          std::to_string(std::lround(peakMegabytes())) + " MB)");
            }
            sound->follow(world);

            // Vsync paces the loop where the display has it; elsewhere a short sleep does.
            auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
            if (spent < kFrame - 0.001) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        if (services) services->onFullscreen = nullptr;
    }
    Log::info("window: closed; peak memory " + std::to_string(std::lround(peakMegabytes())) + " MB");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace khana
