// khana: the game in a window, or headless playing an automation script.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include <CLI/CLI.hpp>

#include "app/built_texts.hpp"
#include "app/game_world.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/game_files.hpp"
#include "platform/automation/headless_run.hpp"
#include "platform/automation/monkey.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script_runner.hpp"
#include "platform/present/desktop_share.hpp"
#include "platform/present/gamepads.hpp"
#include "platform/present/message_box.hpp"
#include "platform/present/window.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/scene/build_order.hpp"
#include "platform/scene/scene_check.hpp"
#include "platform/store/folder_lock.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameSettings.hpp"

using namespace khana;

namespace {

constexpr int kUsageError = automation::kScriptError;

// What the command line asked for, filled by main and then only read. The optional fields keep a
// flag that was not given apart from a given zero: --seed 0 is a fixed seed, while no --seed
// leaves the choice to the kind of run.
struct Flags {
    bool fullscreen = false, windowed = false, mute = false, reducedMotion = false, headless = false, strict = false, checkScenes = false, checkAssets = false;
    std::string dataDir, demo, script, trace, screenshots, sceneFile;
    std::string gameDir;  // where scenes/ and assets/ are (not a flag: found, or KHANA_GAME_DIR)
    std::optional<unsigned> seed;
    std::optional<int> scene;
    std::optional<long> monkey;
    std::optional<Language> language;
};

int usage(const std::string& message) {
    std::cerr << "khana: " << message << "\nRun khana --help for the flags.\n";
    return kUsageError;
}

int runHeadless(const Flags& f) {
    automation::HeadlessOptions o;
    o.scriptPath = f.script;
    o.sourceDir = f.gameDir;
    o.dataDir = f.dataDir;
    o.tracePath = f.trace;
    o.screenshotDir = f.screenshots;
    o.screenshot = [](World& w, const std::string& png) { return writeScreenshot(w, png); };
    o.seed = f.seed;
    o.strict = f.strict;
    o.language = f.language;
    if (f.reducedMotion) o.reducedMotion = true;
    o.sceneIndex = f.scene.value_or(0);
    o.sceneFile = f.sceneFile;
    // The engine's demo scene plays in the demo's world, the rest in the game's.
    o.modules = playsTheDemo(f.sceneFile) ? demoModules() : gameModules();
    o.prepareWorld = connectDesktopSharing;
    o.makePad = [](World& w) { return makeVirtualPad(std::make_shared<Gamepads>(w)); };
    return automation::runHeadless(o, std::cout, std::cerr);
}

// Needs --monkey to have been given, since the count is read without a test; main sees to that.
// Without --seed the seed is 1, so two plain runs use the same random numbers, unlike a game in
// the window, which draws a fresh seed.
int runMonkey(const Flags& f) {
    automation::MonkeyOptions o;
    o.events = *f.monkey;
    o.seed = f.seed.value_or(1);
    o.scene = f.scene;
    o.sourceDir = f.gameDir;
    o.dataDir = f.dataDir;
    o.modules = gameModules();
    // Set up as the game is, the desktop's share hooks included (headless, they only record).
    o.prepareWorld = connectDesktopSharing;
    o.freshRun = startRunAfresh;
    return automation::runMonkey(o, std::cout, std::cerr);
}

// Settles the data folder, its lock and the demo script before opening the window, so having no
// folder to use, a game already running or an unreadable demo ends the run early. The world,
// recorder and runner are locals that makeWorld fills while runWindow is at work, so they last
// until it returns.
int runGame(const Flags& f) {
    std::string dataDir = f.dataDir.empty() ? defaultDataDir() : f.dataDir;
    if (dataDir.empty()) return usage("no data folder: set HOME or XDG_DATA_HOME, or give --data-dir");
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) std::cerr << "khana: cannot make the data folder " << dataDir << ": " << ec.message() << "\n";
    // One game at a time on a data folder; a folder that takes no lock file runs without it.
    FolderLock lock;
    std::string why;
    switch (lock.take(dataDir, why)) {
        case FolderLock::Result::Taken: break;
        case FolderLock::Result::Busy:
            tellPlayer("Khana Kitchen", "Khana Kitchen is already open. Only one game at a time can use " + dataDir + ".");
            return 1;
        case FolderLock::Result::Failed: std::cerr << "khana: " << why << "; another game could use the same folder\n"; break;
    }

    std::optional<automation::Script> demo;
    if (!f.demo.empty()) {
        demo = automation::loadScript(f.demo, std::cerr);
        if (!demo) return kUsageError;
    }
    WindowOptions window;
    window.fullscreen = f.fullscreen;
    window.windowed = f.windowed;
    window.mute = f.mute;
    window.placeFile = dataDir + "/window";
    window.screenshotDir = f.screenshots;

    // The world is set up and its first scene loaded on another thread while the window opens
    // (see runWindow); these are its own until the window has it.
    std::unique_ptr<World> world;
    // Declared after the world so that they are destroyed before it, the runner first, then the
    // recorder it was given.
    std::optional<automation::Recorder> recorder;
    std::optional<automation::ScriptRunner> runner;
    std::string error;
    // Called by runWindow, not here. The recorder is set up before the start scene loads, so that
    // it is there for what happens during loading, and the runner is made last, once the scene is
    // in. A null return means the scene could not be loaded; the reason waits in error until
    // runWindow has returned.
    auto makeWorld = [&]() -> World* {
        EngineOptions engine{f.gameDir, dataDir, f.seed, false, {}, f.language};
        if (f.reducedMotion) engine.reducedMotion = true;
        if (!engine.seed) engine.seed = std::random_device{}();
        engine.modules = playsTheDemo(f.sceneFile) ? demoModules() : gameModules();
        world = khana::makeWorld(engine);
        connectDesktopSharing(*world);
        // Only a demo needs what the game does recorded (its conditions ask about it).
        if (demo) recorder.emplace(*world);
        if (!loadStartScene(*world, f.scene.value_or(0), f.sceneFile, error)) return nullptr;
        // The script is moved into the runner; demo itself still tests true afterwards, but its
        // contents are gone.
        if (demo) {
            automation::RunOptions run;
            run.screenshotDir = f.screenshots;
            run.screenshot = [](World& w, const std::string& png) { return writeScreenshot(w, png); };
            // A demo plays in real time: motions are laid out for the window's usual 60 frames a second.
            runner.emplace(*world, *recorder, std::move(*demo), run);
        }
        return world.get();
    };
    // The runner is still empty when this is set, so the hook holds a reference and looks at it
    // only when called. It must not be called before makeWorld has returned a world.
    if (demo) window.beforeFrame = [&runner] { return runner->beforeFrame(); };
    int status = runWindow(makeWorld, window, kUsageError);
    if (!error.empty()) return usage(error);
    // A demo that played to its end and did not pass gives its own status in place of the
    // window's. One cut short is not finished, so the window's status stands.
    if (runner && runner->finished() && runner->result().status != automation::kPassed) {
        std::cerr << runner->result().message << "\n";
        return runner->result().status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Khana Kitchen: a cooking game for small children.\n"
                 "Without --headless it opens the game window; with --headless --script FILE it plays an\n"
                 "automation script on game time and exits 0 (passed), 1 (a check failed), 2 (a script or\n"
                 "usage error) or 3 (a scene-data fault under --strict).",
                 "khana"};
    GameFiles game;
    std::string noGameFiles;
    // Looked for before the flags are read, because the help text's footer says where the files
    // were found. A failure is kept in noGameFiles until after the parsing, so --help and
    // --version work without the files.
    bool found = findGameFiles(gameFilesCluesOfThisProcess(), game, noGameFiles);
    app.footer(std::string("Game files: ") + (found ? game.root + " (found by " + game.foundBy + ")" : noGameFiles) +
               ".\nEnvironment: " + kGameFilesVariable +
               "=DIR takes the game's files from DIR, an absolute folder laid out like an installed\n"
               "share/khana-kitchen; XDG_DATA_HOME (else HOME) says where progress is saved.");
    app.set_version_flag("--version", std::string("khana ") + KHANA_VERSION, "Print the version and exit");
    Flags f;
    auto* fullscreen = app.add_flag("--fullscreen", f.fullscreen, "Open the window fullscreen (for this run)");
    auto* windowed = app.add_flag("--windowed", f.windowed, "Open a window, not fullscreen (for this run)");
    fullscreen->excludes(windowed);
    app.add_flag("--mute", f.mute, "Play without sound (for this run)");
    app.add_flag("--reduced-motion", f.reducedMotion, "Move less: no shakes or screen-wide bursts, gentler movements (for this run)");
    app.add_option("--data-dir", f.dataDir, "Folder of the saved progress (default $XDG_DATA_HOME/khana-kitchen; "
                                            "headless: a fresh temporary folder)");
    auto* demo = app.add_option("--demo", f.demo, "Play an automation script on screen in real time")->check(CLI::ExistingFile);
    app.add_option("--seed", f.seed, "Seed of the game's random numbers");
    std::string sceneText;  // checked once the build order is known, with a message of ours
    auto* scene = app.add_option("--scene", sceneText, "Start at this build index, with a fresh game state");
    auto* sceneFile = app.add_option("--scene-file", f.sceneFile, "Start with this scene file, outside the build order")
                          ->check(CLI::ExistingFile);
    scene->excludes(sceneFile);
    auto* headless = app.add_flag("--headless", f.headless, "Run without a window, deterministically, playing --script");
    auto* script = app.add_option("--script", f.script, "The automation script to play (with --headless)")->check(CLI::ExistingFile);
    auto* trace = app.add_option("--trace", f.trace, "Write what happened as JSON Lines to this file (with --headless)");
    app.add_option("--screenshots", f.screenshots, "Folder for the script's screenshots (and F12's in the window, else the pictures folder)");
    auto* monkey = app.add_option("--monkey", f.monkey,
                                  "With --headless: play EVENTS seeded random taps, drags, stirs and back keys over every built "
                                  "scene (or --scene), strictly; exit 0 when nothing went wrong, 3 at a scene-data fault, 4 on a hang")
                       ->check(CLI::Range(1L, 1000000000L));
    std::string lang;
    app.add_option("--lang", lang, "Show and speak this language (en, hi or ur) instead of the one chosen in the settings or "
                                   "the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)")
        ->check(CLI::IsMember({"en", "hi", "ur"}));
    auto* strict = app.add_flag("--strict", f.strict, "Fail with exit 3 at the first scene-data fault (with --headless)");
    auto* checkScenesFlag = app.add_flag("--check-scenes", f.checkScenes, "Check every scene file and prefab, then exit");
    auto* checkAssetsFlag = app.add_flag("--check-assets", f.checkAssets, "Check that every sprite and sound can be made, then exit");
    headless->excludes(demo);
    // The monkey stands in for the script: it needs --headless and refuses --script, so a headless
    // run never has both. That one of them must be there is checked after the parsing.
    monkey->needs(headless)->excludes(script)->excludes(sceneFile);
    script->needs(headless);
    trace->needs(headless);
    strict->needs(headless);
    checkScenesFlag->excludes(headless)->excludes(demo);
    checkAssetsFlag->excludes(headless)->excludes(demo);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too; exit prints their text and returns 0. Its
        // other codes are its own numbers, so they are folded into the one usage status the help
        // text promises.
        int code = app.exit(e);
        return code == 0 ? 0 : kUsageError;
    }
    if (!lang.empty()) f.language = parseLanguage(lang);
    if (!found) return usage(noGameFiles);
    f.gameDir = game.root;
    if (scene->count() > 0) {
        std::vector<SceneEntry> order;
        std::vector<std::string> errors;
        readBuildOrder(game.root, order, errors);
        // Becomes -1 when no scenes were read, which turns the upper bound below off, so a plain
        // number passes and is left to the loading of the scene.
        int last = static_cast<int>(order.size()) - 1;
        // At most six digits, so the largest value, 999999, fits an int and std::stoi cannot
        // overflow. A sign is not a digit, so -1 is turned down here.
        bool digits = !sceneText.empty() && sceneText.size() <= 6 &&
                      std::all_of(sceneText.begin(), sceneText.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The digits test comes first so that std::stoi never sees other text. With 12 scenes last
        // is 11: 11 passes, 12 is turned down with a message giving 0 to 11, and 007 is read as 7.
        if (!digits || (last >= 0 && std::stoi(sceneText) > last))
            return usage("--scene takes a scene number from 0 to " + std::to_string(std::max(last, 0)));
        f.scene = std::stoi(sceneText);
    }
    AssetDirs::chooseForThisRun({game.root, game.generated});

    if (f.checkScenes || f.checkAssets) {
        // The scene checks have no world of their own to bind the classes for them, so they are
        // bound here; the runs further down get theirs through the modules in their options.
        registerGame();
        // Both checks run when both flags are given, and the highest status wins: a 1 from the
        // scenes is kept when the assets then give 0.
        int status = 0;
        if (f.checkScenes) {
            status = std::max(status, checkScenes(f.gameDir, std::cout));
            for (const std::string& problem : DishTable::problems(f.gameDir)) {
                std::cout << problem << "\n";
                status = std::max(status, 1);
            }
        }
        if (f.checkAssets)
            status = std::max(status, checkAssets(f.gameDir, [](const std::string& dir) {
                // The game's own problems reach the platform's asset check through this function:
                // the settings' first, then the texts that do not fit their boxes.
                std::vector<std::string> problems = GameSettings::problems(dir);
                for (std::string& p : builtTextProblems(dir)) problems.push_back(std::move(p));
                return problems;
            }));
        return status;
    }
    // Tested before the script, because a monkey run has none and would otherwise be refused by
    // the next line.
    if (f.headless && f.monkey) return runMonkey(f);
    if (f.headless && f.script.empty()) return usage("--headless needs --script FILE or --monkey EVENTS");
    return f.headless ? runHeadless(f) : runGame(f);
}
