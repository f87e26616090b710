// The headless game's start-up as a player's script sees it: the whole process, from starting
// it to its exit, for `khana --version` (loading and binding its libraries, nothing else) and
// for `khana --headless --script bench/one_frame.play` (the engine set up, the first scene
// loaded, one frame played, the data folder made and removed).
//
// KHANA_COMPARE=OTHER_KHANA runs that program too, the two alternating run by run, so that a
// build before and after a change meet the same load on a shared machine; each reports its own
// median (`ms`, `other_ms`) and `ratio` = ms / other_ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run of the program with these arguments, its output thrown away; a
// negative figure when it could not be started or failed.
double runOnce(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
    // Both programs play this tree's files, wherever the other one was built.
    setenv("KHANA_GAME_DIR", KHANA_SOURCE_DIR, 0);
    const char* other = std::getenv("KHANA_COMPARE");
    std::vector<double> ours, theirs;
    bool flip = false;
    for (auto _ : state) {
        auto ourRun = [&] { ours.push_back(runOnce(KHANA_BINARY, args)); };
        auto theirRun = [&] { theirs.push_back(runOnce(other, args)); };
        if (other && *other) {
            flip ? (theirRun(), ourRun()) : (ourRun(), theirRun());
            flip = !flip;
        } else {
            ourRun();
        }
        if (ours.back() < 0 || (!theirs.empty() && theirs.back() < 0)) {
            state.SkipWithError("the program failed or could not be started");
            return;
        }
    }
    state.counters["ms"] = median(ours);
    if (!theirs.empty()) {
        state.counters["other_ms"] = median(theirs);
        state.counters["ratio"] = median(ours) / median(theirs);
    }
}

void BM_Version(benchmark::State& state) { measure(state, {"--version"}); }
BENCHMARK(BM_Version)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_HeadlessOneFrame(benchmark::State& state) {
    measure(state, {"--headless", "--strict", "--script", std::string(KHANA_SOURCE_DIR) + "/bench/one_frame.play"});
}
BENCHMARK(BM_HeadlessOneFrame)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
