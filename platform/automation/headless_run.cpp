/*
 * Plays one script file on a fresh world and turns the outcome into an exit status. The script is
 * read and parsed first, so a bad one leaves no folder behind; then come the data folder and its
 * lock, the screenshots folder and the trace file, and last the world with its recorder. Trouble
 * on the way, up to loading the start scene, prints a line to err and returns kScriptError; after
 * that the runner's own status is returned.
 */
#include "platform/automation/headless_run.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script_parser.hpp"
#include "platform/automation/trace.hpp"
#include "platform/scene/scene_json.hpp"
#include "platform/store/folder_lock.hpp"

namespace khana::automation {

namespace {
// A script is a few hundred lines; anything near this is not one.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
}  // namespace

std::optional<Script> loadScript(const std::string& path, std::ostream& err) {
    std::string text, why;
    if (!readTextFile(path, text, why, kMaxScriptBytes)) {
        err << path << ": cannot read the script: " << why << '\n';
        return std::nullopt;
    }
    // Editors on some desktops start a saved text with a byte-order mark; it is no command.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    ParsedScript parsed = parseScript(text, path);
    // Parse errors are all printed before the script is given up, so one run shows the lot.
    for (const ScriptError& e : parsed.errors) err << formatError(path, e) << '\n';
    if (!parsed.ok()) return std::nullopt;
    return std::move(parsed.script);
}

namespace {
bool makeFolder(const std::string& dir, const char* what, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Making a folder that already exists sets no error, so an existing data folder passes; the
    // second test confirms that a folder is really there.
    if (ec || !std::filesystem::is_directory(dir)) {
        err << "cannot make the " << what << " folder " << dir << (ec ? ": " + ec.message() : "") << '\n';
        return false;
    }
    return true;
}
}  // namespace

int runHeadless(const HeadlessOptions& o, std::ostream& out, std::ostream& err) {
    auto script = loadScript(o.scriptPath, err);
    if (!script) return kScriptError;

    // Declared ahead of the lock, the trace and the world, so it is destroyed after them and the
    // temporary folder outlasts its users.
    std::optional<TempDir> scratch;
    std::string dataDir = o.dataDir;
    if (dataDir.empty()) {
        scratch.emplace();
        dataDir = scratch->path();
        if (dataDir.empty()) {
            err << "cannot make a temporary data folder\n";
            return kScriptError;
        }
    } else if (!makeFolder(dataDir, "data", err)) {
        return kScriptError;
    }
    // A game open on the same folder would keep its own copy of the progress and overwrite ours.
    FolderLock lock;
    std::string why;
    // Only Busy ends the run; with other results it goes on.
    if (lock.take(dataDir, why) == FolderLock::Result::Busy) {
        err << "the data folder " << dataDir << " is in use: " << why << '\n';
        return kScriptError;
    }
    if (!o.screenshotDir.empty() && !makeFolder(o.screenshotDir, "screenshots", err)) return kScriptError;
    std::optional<TraceFile> trace;
    if (!o.tracePath.empty()) {
        trace.emplace(o.tracePath);
        if (!trace->ok()) {
            err << "cannot write the trace file " << o.tracePath << '\n';
            return kScriptError;
        }
    }

    auto world = makeWorld({o.sourceDir, dataDir, o.seed, true, o.modules, o.language, o.reducedMotion});
    if (o.prepareWorld) o.prepareWorld(*world);
    Recorder recorder(*world);
    // Set before the start scene loads, so the events of that load reach the trace. The sink
    // refers to the local trace, which is declared before the recorder and so outlives it.
    if (trace) recorder.sink = [&trace](const Event& e) { trace->write(e); };

    std::string error;
    if (!loadStartScene(*world, o.sceneIndex, o.sceneFile, error)) {
        err << o.scriptPath << ": " << error << '\n';
        return kScriptError;
    }

    RunOptions run;
    run.strict = o.strict;
    run.screenshotDir = o.screenshotDir;
    run.screenshot = o.screenshot;
    run.echo = &out;
    // A pad only for a script that plays one: SDL's controllers stay untouched otherwise.
    bool pads = std::any_of(script->lines.begin(), script->lines.end(), [](const Line& l) {
        // A follow step needs the pad only when it is marked byPad.
        auto* f = std::get_if<FollowStep>(&l.step);
        return std::holds_alternative<PadStep>(l.step) || (f && f->byPad);
    });
    if (pads && o.makePad) run.pad = o.makePad(*world);
    // The script is moved away here, so the search for pad lines has to come first.
    ScriptRunner runner(*world, recorder, std::move(*script), run);
    RunResult result = runner.run();
    if (!result.message.empty()) err << result.message << '\n';
    return result.status;
}

}  // namespace khana::automation
