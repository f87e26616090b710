// The temporary files a killed game left in the data folder are cleared at the next start.
#include <sys/wait.h>
#include <unistd.h>

#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

using StaleTemporaries = ServicesTest;

TEST_F(StaleTemporaries, OnesOfGamesNoLongerRunningGoAndEverythingElseStays) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    std::string dead = std::to_string(gone), mine = std::to_string(getpid()), live = std::to_string(getppid());
    struct Row {
        std::string name;
        bool stays;
    } rows[] = {
        {"rate-prompt.tmp-" + dead + "-0", false},
        {"ads-consent.tmp-" + dead + "-17", false},
        {"rate-prompt.tmp-" + mine + "-3", true},   // this game's own, being written
        {"rate-prompt.tmp-" + live + "-1", true},   // a process that still runs
        {"notes.tmp-" + dead, true},                // not of that shape
        {"notes.tmp-x" + dead + "-1", true},
        {"prefs.sqlite", true},
    };
    fs::create_directories(data);
    for (auto& r : rows) std::ofstream(data / r.name) << "x";
    fs::create_directory(data / ("folder.tmp-" + dead + "-2"));  // never a folder
    restart();
    for (auto& r : rows) EXPECT_EQ(fs::exists(data / r.name), r.stays) << r.name;
    EXPECT_TRUE(fs::is_directory(data / ("folder.tmp-" + dead + "-2")));
}

}  // namespace
