// Kills the real `khana` binary with SIGKILL at seeded random moments while it likes and
// unlikes a recipe in the book again and again (data/like_steadily.play, one commit after
// another), then checks that the store is sound and holds every committed value.
//
// The game's trace says when a batch of preferences reached the store ("commit" events, each
// line flushed as it is written). A commit can land just before the kill and its trace line not,
// so the store must match either the commits the trace shows or those plus the next commit of
// an uninterrupted run of the same script (headless runs on game time, so every run commits the
// same batches in the same order).
//
// KHANA_KILLS (default 30) sets the number of kills that stop a run, KHANA_KILL_SEED (default 1) the seed.
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/automation/data_dir.hpp"
#include "platform/store/sqlite_store.hpp"

extern char** environ;

using namespace khana;
namespace fs = std::filesystem;

namespace {

using Batch = std::map<std::string, std::optional<double>>;
using Values = std::map<std::string, double>;

const std::string kScript = std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/like_steadily.play";

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' ? n : fallback;
}

pid_t start(const std::string& dataDir, const std::string& trace, const std::string& log) {
    std::vector<std::string> all{KHANA_BINARY, "--headless", "--strict",  "--script", kScript,
                                 "--data-dir", dataDir,      "--trace",   trace,      "--seed", "1"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, KHANA_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// The commit batches of a trace, in order. A last line cut short by the kill is left out.
std::vector<Batch> commitsIn(const std::string& trace) {
    std::vector<Batch> out;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("event", "") != "commit") continue;
        Batch b;
        for (auto& [key, value] : j["values"].items())
            b[key] = value.is_null() ? std::nullopt : std::optional<double>(value.get<double>());
        out.push_back(std::move(b));
    }
    return out;
}

void apply(Values& v, const Batch& b) {
    for (auto& [key, value] : b) {
        if (value)
            v[key] = *value;
        else
            v.erase(key);
    }
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return why;
    }
    std::string verdict;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return verdict;
}

std::string describe(const Values& v) {
    std::string s;
    for (auto& [key, value] : v) s += key + "=" + std::to_string(value) + " ";
    return s;
}

}  // namespace

TEST(KillDurability, AStoreKilledAtRandomMomentsStaysSoundAndKeepsEveryCommittedValue) {
    ASSERT_TRUE(fs::exists(KHANA_BINARY)) << "build the khana target first: " << KHANA_BINARY;
    const long kills = envNumber("KHANA_KILLS", 30);
    const long seed = envNumber("KHANA_KILL_SEED", 1);

    // The uninterrupted run: its commits and how long it takes on this machine.
    TempDir ref;
    ASSERT_FALSE(ref.path().empty());
    auto began = std::chrono::steady_clock::now();
    pid_t pid = start(ref.path() + "/data", ref.path() + "/trace", ref.path() + "/log");
    ASSERT_GT(pid, 0);
    int ws = 0;
    waitpid(pid, &ws, 0);
    auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "the uninterrupted run failed; see " << ref.path() << "/log";
    const std::vector<Batch> reference = commitsIn(ref.path() + "/trace");
    ASSERT_GE(reference.size(), 100u) << "the script commits too rarely to test";

    // Only a run the kill stopped counts; when runs finish first (the machine is less busy than
    // during the uninterrupted run), the moments are drawn from a shorter span.
    std::mt19937_64 rng(static_cast<unsigned long long>(seed));
    long long span = length.count();
    long corrupt = 0, lost = 0, finished = 0, diverged = 0, k = 0;
    for (long attempt = 0; k < kills && attempt < 4 * kills; ++attempt) {
        TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string data = dir.path() + "/data", trace = dir.path() + "/trace";
        long long after = std::uniform_int_distribution<long long>(0, span)(rng);
        pid_t p = start(data, trace, dir.path() + "/log");
        ASSERT_GT(p, 0);
        // A real process has to be stopped mid-run, so this waits in real time.
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        kill(p, SIGKILL);
        int status = 0;
        waitpid(p, &status, 0);
        if (WIFEXITED(status)) {
            ++finished;
            span = std::max<long long>(span * 9 / 10, 1000);
        } else {
            ++k;
        }

        const fs::path file = fs::path(data) / "prefs.sqlite";
        const std::vector<Batch> seen = commitsIn(trace);
        if (!fs::exists(file)) {
            // Killed before the store was made: nothing can have been committed.
            EXPECT_TRUE(seen.empty()) << "kill " << k << " after " << after << " us: commits traced but no store";
            if (!seen.empty()) ++lost;
            continue;
        }
        std::string verdict = integrityOf(file);
        if (verdict != "ok") {
            ++corrupt;
            ADD_FAILURE() << "kill " << k << " after " << after << " us: integrity_check says " << verdict;
            continue;
        }
        SqliteStore store;
        if (store.open(file) != SqliteStore::OpenResult::Opened) {
            ++corrupt;
            ADD_FAILURE() << "kill " << k << " after " << after << " us: the store does not open: " << store.problem();
            continue;
        }
        Values stored;
        for (auto& [key, value] : store.readAll()) stored[key] = value.number;

        bool same = seen.size() <= reference.size();
        for (size_t i = 0; same && i < seen.size(); ++i) same = seen[i] == reference[i];
        if (!same) ++diverged;
        EXPECT_TRUE(same) << "kill " << k << ": the run committed other batches than the uninterrupted run";
        Values traced;
        for (const Batch& b : seen) apply(traced, b);
        Values traced_and_next = traced;
        if (seen.size() < reference.size()) apply(traced_and_next, reference[seen.size()]);
        if (stored != traced && stored != traced_and_next) {
            ++lost;
            ADD_FAILURE() << "kill " << k << " after " << after << " us, " << seen.size() << " commits traced:\n  store: "
                          << describe(stored) << "\n  traced: " << describe(traced)
                          << "\n  traced and the next: " << describe(traced_and_next);
        }
    }
    EXPECT_EQ(k, kills) << "too few runs were still going when the kill came";
    std::cout << "kill durability (seed " << seed << "): " << k << " kills, " << finished
              << " finished before the kill, " << corrupt << " corrupt stores, " << lost << " lost commits, " << diverged
              << " diverged runs; " << reference.size() << " commits in a whole run of " << length.count() / 1000 << " ms\n";
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(lost, 0);
}
