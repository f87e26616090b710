/*
 * Plays small scripts through runHeadless inside the test process and checks its return value, its
 * messages and the files it leaves behind. A test gets its settings from options(), which also
 * writes the script to disk, changes the few that matter to it and then starts the run. A run that
 * plays through returns 0, and a script or setting that cannot be used returns 2.
 */
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/headless_run.hpp"

using namespace khana;
using namespace khana::automation;

namespace {

struct HeadlessRun : ::testing::Test {
    TempDir tmp;
    // Text from several runs in one test piles up here, so a test that compares a later run's
    // message empties err first.
    std::ostringstream out, err;

    HeadlessOptions options(const std::string& script) {
        HeadlessOptions o;
        o.scriptPath = tmp.path() + "/s.play";
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before a run reads it. A second call overwrites the same s.play.
        std::ofstream(o.scriptPath) << script;
        o.sourceDir = KHANA_SOURCE_DIR;
        o.sceneFile = std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/tiny.json";
        o.strict = true;
        return o;
    }
};

}  // namespace

TEST_F(HeadlessRun, PlaysTracesAndShootsOnASceneFile) {
    HeadlessOptions o = options("tap \"Pot\"\nuntil y \"Lift\" >= 1.5 within 2\nscreenshot end\necho ok\n");
    o.tracePath = tmp.path() + "/trace.jsonl";
    // Neither shots nor shots/new exists yet, so the run has to create both levels.
    o.screenshotDir = tmp.path() + "/shots/new";
    o.dataDir = tmp.path() + "/data";
    std::vector<std::string> shots;
    o.screenshot = [&](World&, const std::string& png) {
        shots.push_back(png);
        return true;
    };
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "ok\n");
    EXPECT_EQ(shots, std::vector<std::string>{o.screenshotDir + "/end.png"});
    EXPECT_TRUE(std::filesystem::is_directory(o.screenshotDir));
    EXPECT_TRUE(std::filesystem::exists(o.dataDir + "/prefs.sqlite"));
    std::ifstream trace(o.tracePath);
    std::string first;
    std::getline(trace, first);
    // A scene given as a file has no build index, which the trace shows as -1.
    EXPECT_EQ(first, R"({"frame":0,"t":0.0,"event":"scene","index":-1,"name":"tiny"})");
}

TEST_F(HeadlessRun, ScriptErrorsComeBeforeAnythingRuns) {
    HeadlessOptions o = options("wait 1\nfly away\nwait 2\nexpect 3\n");
    o.tracePath = tmp.path() + "/trace.jsonl";
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_EQ(err.str(), o.scriptPath + ":2: unknown command 'fly'\n" + o.scriptPath + ":4: unknown condition '3'\n");
    // The trace path is valid, so a missing file shows that parsing failed before the trace was
    // opened.
    EXPECT_FALSE(std::filesystem::exists(o.tracePath));
}

TEST_F(HeadlessRun, AByteOrderMarkBeforeTheFirstCommandIsNoCommand) {
    // The literal is split because a hex escape takes every hex digit that follows: joined up,
    // \xBF would also swallow the e and c of echo.
    HeadlessOptions o = options("\xEF\xBB\xBF" "echo ok\n");
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "ok\n");
}

TEST_F(HeadlessRun, BadStartsAreUsageErrors) {
    HeadlessOptions o = options("wait 1\n");
    o.sceneFile = tmp.path() + "/none.json";
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_EQ(err.str(), o.scriptPath + ": no scene file " + o.sceneFile + "\n");

    err.str("");
    o.sceneFile = tmp.path() + "/broken.json";
    std::ofstream(o.sceneFile) << "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"Nope\" } ] } ] }";
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find("cannot load the scene file"), std::string::npos) << err.str();

    err.str("");
    o.sceneFile.clear();
    o.sceneIndex = 999;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find("no scene at build index 999"), std::string::npos) << err.str();

    // A folder, a device that never ends and a FIFO that never opens are refused at once.
    const std::string fifo = tmp.path() + "/fifo.play";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The initializer list needs one pair type throughout, hence the explicit std::string around
    // /dev/zero.
    for (auto [path, why] : {std::pair{tmp.path(), "not a plain file"}, std::pair{std::string("/dev/zero"), "not a plain file"},
                             std::pair{fifo, "not a plain file"}}) {
        err.str("");
        o.scriptPath = path;
        EXPECT_EQ(runHeadless(o, out, err), 2);
        EXPECT_EQ(err.str(), path + ": cannot read the script: " + why + "\n");
    }

    err.str("");
    // Starts from fresh options, since the script path, scene file and scene index still hold bad
    // values that could fail the run first.
    o = options("wait 1\n");
    o.tracePath = tmp.path() + "/no/such/folder/trace.jsonl";
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_EQ(err.str(), "cannot write the trace file " + o.tracePath + "\n");
}

TEST_F(HeadlessRun, StartsAtBuildIndexZeroOrTheOneGiven) {
    // A source folder of its own: the small scene as build index 0 and 1, the real assets.
    namespace fs = std::filesystem;
    std::string source = tmp.path() + "/game";
    fs::create_directories(source + "/scenes");
    fs::create_directory_symlink(std::string(KHANA_SOURCE_DIR) + "/assets", source + "/assets");
    fs::copy_file(std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/tiny.json", source + "/scenes/00-tiny.json");
    // Both entries load the same file. Index 0 has an empty name and so goes by the file's stem,
    // 00-tiny, while index 1 goes by its own name, 1.Again.
    std::ofstream(source + "/scenes/build-order.json")
        << R"([{ "index": 0, "name": "", "file": "00-tiny.json" }, { "index": 1, "name": "1.Again", "file": "00-tiny.json" }])";

    HeadlessOptions o = options("expect scene 0\nexpect scene-name \"00-tiny\"\nexpect active \"Pot\"\n");
    o.sourceDir = source;
    o.sceneFile.clear();
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();

    o = options("expect scene 1\nexpect scene-name \"1.Again\"\n");
    o.sourceDir = source;
    o.sceneFile.clear();
    o.sceneIndex = 1;
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();
}
