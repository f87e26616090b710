// The game in a browser page (the page is web/index.html). Its files are packed at /game;
// progress is saved in /data, which the page keeps in the browser's storage.
//
// The page passes what the desktop takes as flags:
//   (nothing)                              the game, played by touch or mouse
//   --headless [--strict] --script FILE    plays an automation script on game time, as fast as
//                                          the page goes, without drawing, as khana --headless
//   --demo FILE                            plays it on screen in real time, as khana --demo
//   --seed N                               the seed of the game's random numbers
//   --scene K                              starts at this build index, with a fresh game state
// and is told the exit status when a script has ended.
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game_world.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/headless_run.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script_pointer.hpp"
#include "platform/automation/script_runner.hpp"
#include "platform/present/browser_page.hpp"
#include "platform/present/desktop_share.hpp"
#include "platform/present/window.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"

#include <emscripten.h>

using namespace khana;

namespace {

constexpr const char* kGameDir = "/game";
constexpr const char* kDataDir = "/data";

struct PageFlags {
    bool headless = false, strict = false;
    std::string script, demo;
    std::optional<unsigned> seed;
    std::optional<int> scene;
};

// False with the reason for a flag the page should never pass.
bool readFlags(int argc, char** argv, PageFlags& f, std::string& why) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string seed, scene;
        if (a == "--headless") {
            f.headless = true;
        } else if (a == "--strict") {
            f.strict = true;
        } else if (a == "--script") {
            if (!value(f.script)) return why = "--script needs a file", false;
        } else if (a == "--demo") {
            if (!value(f.demo)) return why = "--demo needs a file", false;
        } else if (a == "--seed") {
            if (!value(seed) || seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos || seed.size() > 9)
                return why = "--seed needs a number", false;
            f.seed = static_cast<unsigned>(std::stoul(seed));
        } else if (a == "--scene") {
            if (!value(scene) || scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos || scene.size() > 4)
                return why = "--scene needs a build index", false;
            f.scene = std::stoi(scene);
        } else {
            return why = "unknown flag " + a, false;
        }
    }
    if (f.headless && f.script.empty()) return why = "--headless needs --script FILE", false;
    if (!f.headless && (!f.script.empty() || f.strict)) return why = "--script and --strict go with --headless", false;
    return true;
}

int playHeadless(const PageFlags& f) {
    automation::HeadlessOptions o;
    o.scriptPath = f.script;
    o.sourceDir = kGameDir;
    o.dataDir = kDataDir;
    o.seed = f.seed;
    o.strict = f.strict;
    o.sceneIndex = f.scene.value_or(0);
    o.modules = gameModules();
    o.prepareWorld = connectDesktopSharing;
    return automation::runHeadless(o, std::cout, std::cerr);
}

// What a game in the page holds for as long as the page runs.
struct PageGame {
    std::unique_ptr<World> world;
    std::optional<automation::Recorder> recorder;
    std::optional<automation::ScriptRunner> runner;
    std::optional<automation::Script> demo;
    std::string error;
};

PageGame* shownGame = nullptr;  // the game in the page's window, for the browser tests' questions

void playInWindow(const PageFlags& f) {
    auto* game = new PageGame;  // lives as long as the page
    shownGame = game;
    if (!f.demo.empty()) {
        game->demo = automation::loadScript(f.demo, std::cerr);
        if (!game->demo) return reportEndToPage(automation::kScriptError);
    }
    auto makeWorld = [game, seed = f.seed, scene = f.scene]() -> World* {
        EngineOptions engine{kGameDir, kDataDir, seed, false, {}};
        if (!engine.seed) engine.seed = std::random_device{}();
        game->world = makeGameWorld(engine);
        connectDesktopSharing(*game->world);
        if (game->demo) game->recorder.emplace(*game->world);
        if (!loadStartScene(*game->world, scene.value_or(0), "", game->error)) return nullptr;
        if (game->demo) game->runner.emplace(*game->world, *game->recorder, std::move(*game->demo), automation::RunOptions{});
        return game->world.get();
    };
    WindowOptions window;
    window.fullscreen = false;  // the page fills the browser's window; full screen is the page's to ask
    if (game->demo) window.beforeFrame = [game] { return game->runner->beforeFrame(); };
    runWindowInPage(makeWorld, window, automation::kScriptError, [game](int status) {
        if (!game->error.empty()) std::cerr << game->error << "\n";
        if (game->runner && game->runner->finished() && game->runner->result().status != automation::kPassed) {
            std::cerr << game->runner->result().message << "\n";
            status = game->runner->result().status;
        }
        reportEndToPage(status);
    });
}

}  // namespace

// Where the active object of this name is drawn, in game-view pixels (1280 x 720, y down), as
// x * 65536 + y; -1 when there is none. The browser tests put a real finger there.
extern "C" EMSCRIPTEN_KEEPALIVE int khana_view_point(const char* name) {
    if (!shownGame || !shownGame->world || !name) return -1;
    World& world = *shownGame->world;
    Object* o = world.find(name);
    if (!o) return -1;
    // A UI element is where it is drawn; an object of the world where it stands (as a script taps).
    std::optional<Vec2> p;
    if (o->getComponent<RectTransform>()) p = uiScreenPoint(*o);
    if (!p) p = automation::ScriptPointer::toScreen(world, o->position().xy());
    if (p->x < 0 || p->y < 0 || p->x > 65535 || p->y > 65535) return -1;
    return static_cast<int>(p->x) * 65536 + static_cast<int>(p->y);
}

int main(int argc, char** argv) {
    PageFlags f;
    std::string why;
    if (!readFlags(argc, argv, f, why)) {
        std::cerr << "khana: " << why << "\n";
        reportEndToPage(automation::kScriptError);
        return automation::kScriptError;
    }
    AssetDirs::chooseForThisRun({kGameDir, ""});
    if (f.headless) {
        int status = playHeadless(f);
        reportEndToPage(status);
        return status;
    }
    playInWindow(f);
    return 0;
}
