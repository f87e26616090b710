// Runs the real `khana` binary headless on a small scene file of ours.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/store/folder_lock.hpp"
#include "tests/support/run_program.hpp"

using namespace khana;
using namespace khana::test;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder. play() reads the scene path when it is called, so a
// test can change it between runs.
struct KhanaBinary : ::testing::Test {
    TempDir tmp;
    std::string scene = std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/tiny.json";

    void SetUp() override { ASSERT_TRUE(fs::exists(KHANA_BINARY)) << "build the khana target first: " << KHANA_BINARY; }

    // Writing the same name again replaces the file.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = tmp.path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // The binary with these arguments, no shell in between; TMPDIR points into our folder so
    // we can see what the run leaves behind there.
    Outcome run(const std::vector<std::string>& args) { return runProgram(KHANA_BINARY, args, {tmp.path(), {}, {}, {}}); }

    // Each call overwrites s.play, so error messages name the same path whichever script ran.
    // Extra arguments go after the standard ones.
    Outcome play(const std::string& script, std::vector<std::string> extra = {}) {
        std::string path = write("s.play", script);
        std::vector<std::string> args{"--headless", "--script", path, "--scene-file", scene};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
};

}  // namespace

TEST_F(KhanaBinary, PlaysAScriptOnASceneFileAndTracesIt) {
    std::string trace = tmp.path() + "/trace.jsonl";
    // The script waits on conditions with a limit instead of sleeping for a fixed time, so a lift
    // that never happens ends the run with a failure.
    Outcome o = play(
        "expect scene-name \"tiny\"\n"
        "expect not active \"Hidden\"\n"
        "expect exists \"Hidden\"\n"
        "expect playing \"Music\"\n"
        "tap \"Pot\"\n"
        "until y \"Lift\" >= 1.5 within 2\n"
        "until played \"Lift\" within 0.1\n"
        "expect alpha \"Lift\" == 0.5\n"
        "expect gm TimeMinus == 3\n"
        "expect gm Baryani == 0\n"
        "echo done\n",
        {"--trace", trace, "--seed", "3", "--strict"});
    EXPECT_EQ(o.status, 0) << o.err;
    // Standard output holds the echoed text and nothing else.
    EXPECT_EQ(o.out, "done\n");
    std::string t = slurp(trace);
    // The scene event comes first, at frame 0, with index -1 because the scene was given as a
    // file.
    EXPECT_EQ(t.substr(0, t.find('\n')), R"({"frame":0,"t":0.0,"event":"scene","index":-1,"name":"tiny"})");
    EXPECT_NE(t.find(R"("event":"sound","object":"Music"})"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("event":"sound","object":"Lift"})"), std::string::npos) << t;
    // The store lived in a temporary folder that is gone again.
    EXPECT_TRUE(fs::is_empty(tmp.path() + "/tmp"));
}

TEST_F(KhanaBinary, ExitStatusesAndTheirMessages) {
    // The path play() writes its script to; the error messages start with it.
    std::string s = tmp.path() + "/s.play";
    struct Case {
        const char* script;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"expect active \"Pot\"\nexpect x \"Pot\" > 0\n", 1, s + ":2: expected x \"Pot\" > 0, found -1\n"},
        {"wait 0.1\ntap \"Nope\"\n", 1, s + ":2: no active object \"Nope\"\n"},
        {"wait 1\n\njump \"Pot\"\nwait x\n", 2, s + ":3: unknown command 'jump'\n" + s + ":4: expected a number of seconds, found 'x'\n"},
        {"expect gm NoSuchField == 1\n", 2, s + ":1: no GameManager field NoSuchField"},
    };
    for (const Case& c : cases) {
        Outcome o = play(c.script);
        EXPECT_EQ(o.status, c.status) << c.script;
        // Only the beginning is compared, as the last expected message stops before the end of its
        // line.
        EXPECT_EQ(o.err.substr(0, c.message.size()), c.message) << o.err;
    }

    // The lifted object's sound is missing from the manifest: a fault when the clip ends.
    scene = std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/tiny-fault.json";
    const char* faulty = "until y \"Lift\" >= 1.5 within 2\nwait 1\n";
    EXPECT_EQ(play(faulty).status, 0);
    Outcome strict = play(faulty, {"--strict"});
    EXPECT_EQ(strict.status, 3);
    EXPECT_NE(strict.err.find(s + ":1: scene-data fault: AudioSource.Play on \"Lift\": no sound \"no_such_sound\""),
              std::string::npos)
        << strict.err;
}

TEST_F(KhanaBinary, UsageErrorsExitTwoAndHelpListsEveryFlag) {
    // A valid script, so the runs that use it can only be refused because of their flags.
    std::string s = write("ok.play", "wait 0\n");
    // Besides the two marked rows: an unknown flag, two ways of choosing the scene at once, a
    // script file that does not exist, a negative scene number, and a trace without a script.
    const std::vector<std::vector<std::string>> bad = {
        {"--script", s},                                     // needs --headless
        {"--headless"},                                      // needs --script
        {"--headless", "--script", s, "--bogus"},
        {"--headless", "--script", s, "--scene", "1", "--scene-file", scene},
        {"--headless", "--script", tmp.path() + "/missing.play"},
        {"--headless", "--script", s, "--scene", "-1"},
        {"--trace", tmp.path() + "/t.jsonl"},
    };
    for (auto& args : bad) EXPECT_EQ(run(args).status, 2) << args.back();

    // Asking for help is not an error: it exits 0 and prints to standard output.
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--fullscreen", "--data-dir", "--demo", "--seed", "--scene", "--scene-file", "--headless", "--script",
                             "--trace", "--screenshots", "--strict", "--check-scenes", "--check-assets"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(KhanaBinary, AGivenDataFolderKeepsTheStore) {
    // Not created beforehand, so the run has to make the folder itself. The store must still be
    // there after the exit, unlike with the temporary folder used when none is given.
    std::string data = tmp.path() + "/data";
    Outcome o = play("wait 0.1\n", {"--data-dir", data});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(data + "/prefs.sqlite"));
}

TEST_F(KhanaBinary, ADataFolderAnotherGameHasOpenIsLeftAlone) {
    std::string data = tmp.path() + "/data";
    fs::create_directories(data);
    std::string problem;
    {
        // Held by this test process while the binary runs as another one. The end of the block
        // releases it.
        FolderLock open;  // the game already running on it
        ASSERT_EQ(open.take(data, problem), FolderLock::Result::Taken) << problem;
        Outcome o = play("wait 0.1\n", {"--data-dir", data});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find("in use"), std::string::npos) << o.err;
        // The refused run must stop before it creates a store in the folder.
        EXPECT_FALSE(fs::exists(data + "/prefs.sqlite"));
    }
    // The same command now succeeds, which shows that the lock was the only reason for the
    // refusal.
    EXPECT_EQ(play("wait 0.1\n", {"--data-dir", data}).status, 0);  // once it has ended
}

TEST_F(KhanaBinary, AWrongSceneNumberIsToldInOneShortLine) {
    std::string s = write("ok.play", "wait 0\n");
    // Not a number, not a whole number, past the last scene, and too large for a 64-bit integer.
    // All four must get the same message.
    for (const char* bad : {"abc", "1.5", "9999", "99999999999999999999"}) {
        Outcome o = run({"--headless", "--script", s, "--scene", bad});
        EXPECT_EQ(o.status, 2) << bad;
        std::string first = o.err.substr(0, o.err.find('\n'));
        // The highest number is left out of the comparison, so adding scenes does not break the
        // test.
        EXPECT_EQ(first.rfind("khana: --scene takes a scene number from 0 to ", 0), 0u) << o.err;
        // The fixed wording takes 46 characters, which leaves 13 for the last scene number and
        // anything after it.
        EXPECT_LT(first.size(), 60u) << first;
    }
}

TEST_F(KhanaBinary, WithNoDisplayTheWindowSaysSoAndExitsTwo) {
    std::string data = tmp.path() + "/data";
    // Calls runProgram directly because run() passes no environment settings. The empty values
    // hide any display of the machine the test runs on, so the result is the same on a desktop.
    Outcome o = runProgram(KHANA_BINARY, {"--data-dir", data}, {tmp.path(), {}, {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}});
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find("no display found"), std::string::npos) << o.err;
}
