#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/module.hpp"

namespace khana::automation {

struct MonkeyOptions {
    long events = 1000;
    unsigned seed = 1;
    std::optional<int> scene;  // none: every built scene of the build order in turn
    std::string sourceDir;
    std::string dataDir;  // empty: a fresh temporary folder
    std::vector<Module> modules;  // what each world is made from (none: the engine's own)
    // Called for every world made, before its first scene (the game's own set-up).
    std::function<void(World&)> prepareWorld;
    // Called before each scene starts (the game's fresh run state, as --scene gives it).
    std::function<void(World&)> freshRun;
    // Real seconds one event may take before the run counts as hung.
    unsigned hangSeconds = 30;
};

// The monkey: seeded random taps, drags, several-finger drags, stirs, back keys, focus lost in
// the middle of a drag and idle moments, aimed mostly at the live objects of the current scene
// (their colliders and UI buttons), played headless and strict over every built scene in turn
// (or one). Returns 0 when nothing went wrong, 3 at the first scene-data fault (printing it),
// 4 when an event hangs; a crash or a sanitizer report ends the process itself. On a failure
// it prints the seed, the command that replays it and a script of the last events.
int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace khana::automation
