#include "platform/present/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/present/desktop_share.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/gamepads.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/process_stats.hpp"
#include "platform/present/scene_figures.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/screenshot.hpp"
#include "platform/present/sound_mirror.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/present/window_events.hpp"
#include "platform/present/window_icon.hpp"
#include "platform/present/window_place.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/services/services.hpp"

namespace khana {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kPausedFrame = 0.1;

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
    float rasterScale = 1;
    PreparedPictures pictures;
};

// F12. The browser's page keeps no pictures folder the player could open: there it does nothing.
void takeScreenshot([[maybe_unused]] World& world, [[maybe_unused]] const std::string& dir) {
#ifndef __EMSCRIPTEN__
    saveScreenshot(world, dir);
#endif
}

// Work begun beside the window's start and taken when needed: on a thread of its own where the
// platform has threads, in place at the first ask where it has none (the browser).
template <class T>
class Aside {
public:
    explicit Aside(std::function<T()> work)
#ifdef __EMSCRIPTEN__
        : work_(std::move(work)) {
    }
    T get() {
        wait();
        return std::move(*done_);
    }
    void wait() {
        if (work_) done_.emplace(std::exchange(work_, nullptr)());
    }

private:
    std::function<T()> work_;
    std::optional<T> done_;
#else
        : future_(std::async(std::launch::async, std::move(work))) {
    }
    T get() { return future_.get(); }
    void wait() {
        if (future_.valid()) future_.wait();
    }

private:
    std::future<T> future_;
#endif
};

}  // namespace

struct GameWindow::State {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    World* world = nullptr;
    const AssetManifest* manifest = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::optional<TextureCache> cache;
    std::optional<Painter> painter;
    std::optional<SoundMirror> sound;  // opened once the first frame is on screen
    std::optional<WindowEvents> events;
    std::optional<Gamepads> pads;
    SceneWatch* watch = nullptr;
    Services* services = nullptr;
    bool fullscreen = false;
    std::optional<WindowPlace> place;  // the last windowed place, kept for the next run
    std::optional<std::chrono::steady_clock::time_point> last;  // when the last step began
    long long frames = 0;
    bool cursorShown = true;  // the system pointer, as the game last asked for it
    SceneFigures figures;     // the scene on screen, from the frame after it was put in place
    int rasterHeight = 0;     // the view height the pictures were drawn for
    std::optional<std::chrono::steady_clock::time_point> resized;  // since when the view has had another height

    static double wallSeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void logSceneEnd() const {
        if (figures.frames() > 0) Log::info(figures.endLine(processCpuSeconds(), wallSeconds()));
    }

    ~State() {
        if (services) services->onFullscreen = nullptr;
        if (place && !options.placeFile.empty() && !writeWindowPlace(options.placeFile, *place))
            Log::warning("window: cannot keep its place in " + options.placeFile);
        events.reset();
        pads.reset();
        sound.reset();
        painter.reset();
        bool drew = cache.has_value();
        if (drew) logSceneEnd();
        cache.reset();
        if (drew) Log::info("window: closed; peak memory " + std::to_string(std::lround(peakMegabytes())) + " MB");
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

GameWindow::GameWindow(std::unique_ptr<State> state) : s_(std::move(state)) {}
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(const std::function<World*()>& makeWorld, const WindowOptions& options,
                                             int noWorldStatus, int& status) {
    status = 1;
    tuneAllocator();
    if (!startSdlLibraries()) return nullptr;
    // The world is made while the window and its renderer open; neither needs the other. Until
    // it is made this thread leaves it alone and logs nothing (a fault of the scene's load must
    // come first, and the log's listeners belong to the world): a failure waits for it first.
    Aside<World*> made(makeWorld);
    auto fail = [&made](const std::string& why) {
        made.wait();
        Log::error("no window: " + why);
        return nullptr;
    };
    // Mouse presses must not come back as touches either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL falls back to a driver that shows nothing, and the game would run
    // on unseen: say so and stop, unless that driver was asked for by name.
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool named = asked && *asked;
    bool noDisplay = !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
    if (!started && !(noDisplay && !named)) return fail(SDL_GetError());
    if (!named && (!started || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        made.wait();
        Log::error("no display found: the game needs a desktop session (DISPLAY or WAYLAND_DISPLAY is not set)");
        status = kNoDisplayStatus;
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->options = options;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Where the window was last time, while that still lies on the desktop; else the size asked
    // for, made to fit the desktop without its panels.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    std::optional<WindowPlace> remembered;
    if (!options.placeFile.empty()) remembered = readWindowPlace(options.placeFile);
    WindowPlace first = firstWindowPlace(remembered, std::max(320, options.width), std::max(180, options.height),
                                         {usable.x, usable.y, usable.w, usable.h});
    bool placed = usable.w > 0 && usable.h > 0;
    s->window = SDL_CreateWindow("Khana Kitchen", placed ? first.x : SDL_WINDOWPOS_CENTERED, placed ? first.y : SDL_WINDOWPOS_CENTERED,
                                 first.w, first.h, flags);
    if (!s->window) {
        std::string why = SDL_GetError();
        s.reset();
        return fail(why);
    }
    if (SurfacePtr icon = windowIcon(64)) SDL_SetWindowIcon(s->window, icon.get());
    // Pictures drawn at the size the camera shows them in the window.
    int outW = 0, outH = 0;
    SDL_GetWindowSizeInPixels(s->window, &outW, &outH);
    const int viewH = fitGameView(outW, outH).h;
    // The scene's pictures are drawn as soon as the world is made, while the renderer starts.
    Aside<Ahead> ahead([&made, viewH] {
        Ahead a;
        a.world = made.get();
        a.manifest = &AssetManifest::ofThisBuild();
        a.fonts = std::make_unique<FontLibrary>(a.manifest->fonts());
        a.rasterScale = rasterScaleFor(viewH, a.world, *a.manifest);
        if (a.world) a.pictures = preparePictures(*a.world, *a.manifest, *a.fonts, a.manifest->pixelsPerUnit() * a.rasterScale);
        return a;
    });
    s->renderer = makeRenderer(s->window);
    std::string noRenderer = s->renderer ? "" : SDL_GetError();
    Ahead got = ahead.get();
    if (!s->renderer) {
        s.reset();
        Log::error("no window: " + noRenderer);
        return nullptr;
    }
    if (!got.world) {
        s.reset();
        status = noWorldStatus;
        return nullptr;
    }
    World& world = *got.world;
    s->world = &world;
    s->manifest = got.manifest;
    s->fonts = std::move(got.fonts);
    SDL_SetWindowMinimumSize(s->window, 320, 180);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s->renderer, &info);
    bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;

    s->cache.emplace(s->renderer, *s->manifest, *s->fonts, got.rasterScale);
    s->rasterHeight = viewH;
    s->cache->adopt(std::move(got.pictures));
    s->painter.emplace(*s->cache);
    Log::info(std::string("window: drawing with ") + info.name + (vsync ? " (vsync)" : ""));
    if (auto* audio = world.system<AudioSystem>(); audio && !audio->clipLength) audio->clipLength = clipLengthsOf(*s->manifest);
    s->watch = world.system<SceneWatch>();
    if (!s->watch) s->watch = &world.addSystem<SceneWatch>();
    s->watch->fresh = true;

    s->events.emplace(world);
    s->pads.emplace(world);
    if (s->pads->start()) s->events->setGamepads(&*s->pads);
    s->fullscreen = options.fullscreen;
    // The grown-ups' choice of fullscreen, kept from an earlier run and changed in their settings.
    s->services = world.system<Services>();
    if (State* st = s.get(); st->services) {
        auto setFullscreen = [st](bool on) {
            st->fullscreen = on;
            SDL_SetWindowFullscreen(st->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        };
        if (st->services->fullscreen() && !st->fullscreen && !options.windowed) setFullscreen(true);
        st->services->onFullscreen = setFullscreen;
    }
    status = 0;
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(s)));
}

bool GameWindow::paused() const { return s_->world->paused(); }

bool GameWindow::step() {
    State& s = *s_;
    World& world = *s.world;
    auto begun = std::chrono::steady_clock::now();
    double delta = s.last ? std::chrono::duration<double>(begun - *s.last).count() : kFrame;
    s.last = begun;

    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(s.renderer, &outW, &outH);
    SDL_GetWindowSize(s.window, &winW, &winH);
    SDL_Rect view = fitGameView(outW, outH);
    s.events->setGeometry(view, outW, outH, winW, winH);

    bool quit = false;
    for (SDL_Event e; SDL_PollEvent(&e);) {
        // What the window showed may be gone: uncovered, resized, or the renderer's textures lost.
        bool lost = e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
                    (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                   e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED));
        if (lost) s.painter->forget();
        switch (s.events->handle(e)) {
            case WindowEvents::Request::Quit: quit = true; break;
            case WindowEvents::Request::ToggleFullscreen:
                if (s.services) {
                    s.services->setFullscreen(!s.fullscreen);
                } else {
                    s.fullscreen = !s.fullscreen;
                    SDL_SetWindowFullscreen(s.window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                break;
            case WindowEvents::Request::Screenshot: takeScreenshot(world, s.options.screenshotDir); break;
            case WindowEvents::Request::None: break;
        }
    }
    // The place to keep is the last one the window had in a window of its own.
    if (!(SDL_GetWindowFlags(s.window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        WindowPlace p;
        SDL_GetWindowPosition(s.window, &p.x, &p.y);
        SDL_GetWindowSize(s.window, &p.w, &p.h);
        s.place = p;
    }
    if (quit || world.quitRequested()) return false;
    if (s.options.beforeFrame && !s.options.beforeFrame()) return false;
    world.frame(delta);
    if (world.quitRequested()) return false;
    if (auto* input = world.system<InputSystem>(); input && input->cursorVisible() != s.cursorShown) {
        s.cursorShown = input->cursorVisible();
        SDL_ShowCursor(s.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
    bool freshScene = s.watch->fresh;
    s.watch->fresh = false;
    // Once the view has kept a new height for a moment (not at every step of a drag at the
    // window's edge), or with a new scene, its pictures are drawn again for the size they are
    // shown at. Until then the old ones are drawn scaled.
    if (view.h == s.rasterHeight)
        s.resized.reset();
    else if (!s.resized)
        s.resized = begun;
    bool settled = s.resized && begun - *s.resized > std::chrono::milliseconds(250);
    if ((freshScene || settled) && view.h > 0) {
        s.rasterHeight = view.h;
        s.resized.reset();
        if (s.cache->setRasterScale(rasterScaleFor(view.h, &world, *s.manifest)) && !freshScene) {
            s.cache->prewarm(world);
            s.painter->forget();
        }
    }
    if (freshScene) {
        // What the last scene alone used goes before the new one's pictures are made.
        s.painter->releaseScratch();
        s.cache->keepOnlyWhat(world);
        if (s.sound) s.sound->keepOnlyWhat(world);
        // Before the first frame there is nothing yet to give back that the call just
        // after it would not give back as well; the first frame need not wait for it.
        if (s.frames > 0) giveBackMemory();
        s.cache->prewarm(world);
        s.painter->forget();
    }

    // A frame like the last one is neither drawn nor presented: the screen still shows it.
    if (s.painter->paintWindowIfChanged(world, view, outW, outH)) SDL_RenderPresent(s.renderer);
    bool soundOpened = false;
    if (++s.frames == 1) {
        Log::info("window: first frame drawn " + std::to_string(std::lround(secondsSinceStart() * 1000)) + " ms after start, " +
                  std::to_string(s.cache->builtSprites()) + " pictures built");
        freshScene = true;
    } else if (s.frames == 2) {
        // Sound follows the picture, one step later: opening it and decoding the scene's clips
        // would hold the first frame back, and a page shows a frame only once the step that
        // drew it has handed back to the browser.
        if (s.options.mute) {
            Log::info("window: muted");
        } else {
            s.sound.emplace(*s.manifest);
            soundOpened = true;
            if (s.sound->audible()) Log::info("window: sound on");
        }
    }
    if (freshScene) {
        s.logSceneEnd();
        if (s.sound) s.sound->prewarm(world);
        giveBackMemory();
        Log::info("window: scene \"" + world.sceneName() + "\" in place, " + std::to_string(s.cache->builtSprites()) +
                  " pictures, " + std::to_string(std::lround(megabytes("VmRSS"))) + " MB in memory (peak " +
                  std::to_string(std::lround(peakMegabytes())) + " MB)");
    } else if (soundOpened) {
        s.sound->prewarm(world);
    }
    if (s.sound) s.sound->follow(world);
    // The frame that put a scene in place built its pictures: that is loading, not play, and it
    // counts for neither scene.
    if (freshScene)
        s.figures.begin(world.sceneName(), processCpuSeconds(), State::wallSeconds());
    else
        s.figures.addFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    return true;
}

int runWindow(World& world, const WindowOptions& options) {
    return runWindow([&world] { return &world; }, options, 1);
}

int runWindow(const std::function<World*()>& makeWorld, const WindowOptions& options, int noWorldStatus) {
    int status = 1;
    auto window = GameWindow::open(makeWorld, options, noWorldStatus, status);
    if (!window) return status;
    while (true) {
        auto begun = std::chrono::steady_clock::now();
        if (!window->step()) break;
        // Vsync paces the loop where the display has it; elsewhere a short sleep does. A
        // paused game (no focus) only needs to hear that it is back: ten steps a second.
        double length = window->paused() ? kPausedFrame : kFrame;
        auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        if (spent < length - 0.001) SDL_Delay(static_cast<Uint32>((length - spent) * 1000));
    }
    return 0;
}

}  // namespace khana
