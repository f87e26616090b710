#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/script_runner.hpp"
#include "platform/core/module.hpp"
#include "platform/text/language.hpp"

namespace khana::automation {

struct HeadlessOptions {
    std::string scriptPath;
    std::string sourceDir;
    std::string dataDir;        // empty: a fresh temporary folder, removed at the end
    std::string tracePath;      // empty: no trace
    std::string screenshotDir;  // empty: screenshots are skipped
    ScreenshotWriter screenshot;
    std::optional<unsigned> seed;
    bool strict = false;
    int sceneIndex = 0;         // where the game starts...
    std::string sceneFile;      // ...unless a scene file outside the build order is given
    std::vector<Module> modules;  // what the world is made from (none: the engine's own)
    std::optional<Language> language;  // --lang
    std::optional<bool> reducedMotion;  // --reduced-motion
    // Called once the world is made, before the first scene loads (the desktop's share hooks).
    std::function<void(World&)> prepareWorld;
    // Makes the pad of `pad` lines for the world; none: those lines fail.
    std::function<std::shared_ptr<VirtualPad>(World&)> makePad;
};

// Plays a script on a fresh headless world, with frames of 1/60 s run as fast as possible.
// Echo lines go to `out`, failures and errors to `err`. Returns the exit status (RunStatus).
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// Reads and parses a script file; on failure prints every problem to `err`.
std::optional<Script> loadScript(const std::string& path, std::ostream& err);

}  // namespace khana::automation
