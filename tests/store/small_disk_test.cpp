// The store on a nearly full disk: a tmpfs of a few dozen kilobytes as the data folder, made in
// a child process of its own (a mount namespace), so nothing of it is left behind.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/preferences.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

constexpr int kNoTmpfs = 77;

// Runs `body` in a child with a tmpfs of `bytes` mounted on a fresh folder; the body returns
// what went wrong, or "" when all went well. Skips where no tmpfs can be mounted.
std::string onSmallDisk(std::size_t bytes, const std::function<std::string(const fs::path&)>& body, bool& skipped) {
    char tmpl[] = "/tmp/khana-small-disk-XXXXXX";
    if (!mkdtemp(tmpl)) return "no temporary folder";
    fs::path dir = tmpl;
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        bool mounted = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        mounted = mounted && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted = mounted && mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted) _exit(kNoTmpfs);
        std::string problem = body(dir);
        if (write(out[1], problem.data(), problem.size()) < 0) _exit(2);
        _exit(problem.empty() ? 0 : 1);
    }
    close(out[1]);
    std::string problem;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) problem.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    fs::remove_all(dir);
    skipped = WIFEXITED(status) && WEXITSTATUS(status) == kNoTmpfs;
    if (!WIFEXITED(status)) return "the child died: " + problem;
    return problem;
}

// The error lines logged while `fn` runs.
std::string errorsDuring(const std::function<void()>& fn) {
    std::string errors;
    int l = Log::addListener([&](LogLevel level, const std::string& t) {
        if (level == LogLevel::Error) errors += t + "\n";
    });
    fn();
    Log::removeListener(l);
    return errors;
}

// A child's play: likes made and taken back, the time counted down, volumes, start again.
std::string playAndCheck(const fs::path& dir) {
    Log::setQuiet(true);
    std::string errors = errorsDuring([&] {
        Preferences p(dir.string());
        for (int i = 0; i < 800; ++i) {
            p.setInt("Item" + std::to_string(i % 40), i % 3 == 0 ? 20 : 0);
            p.setFloat("Timer", static_cast<float>(i % 7) / 2);
            if (i % 50 == 0) p.setInt("MusicVolume", i % 100);
            p.commit();
        }
        for (int i = 0; i < 40; i += 2) p.deleteKey("Item" + std::to_string(i));  // start again, in part
        p.commit();
    });
    if (!errors.empty()) return "while playing: " + errors;
    Preferences again(dir.string());
    for (int i = 0; i < 40; ++i) {
        std::string key = "Item" + std::to_string(i);
        int last = 799 - ((799 - i) % 40);  // the last round that set this key
        int want = i % 2 == 0 ? -1 : (last % 3 == 0 ? 20 : 0);
        int got = again.hasKey(key) ? again.getInt(key) : -1;
        if (got != want) return key + " is " + std::to_string(got) + ", not " + std::to_string(want);
    }
    if (again.getInt("MusicVolume") != 50) return "MusicVolume came back " + std::to_string(again.getInt("MusicVolume"));
    if (again.getFloat("Timer") != static_cast<float>(799 % 7) / 2) return "Timer came back stale";
    return "";
}

class SmallDisk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SmallDisk, KeepsEveryCommitAndTheLogSmall) {
    bool skipped = false;
    std::string problem = onSmallDisk(GetParam(), playAndCheck, skipped);
    if (skipped) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallDisk, ::testing::Values(64 * 1024, 128 * 1024, 512 * 1024),
                         [](const auto& info) { return std::to_string(info.param / 1024) + "KB"; });

TEST(FullDisk, ChangesWaitInMemoryAndAreSavedOnceThereIsRoomAgainAtTheLatestAtExit) {
    constexpr int kKeys = 2000;
    bool skipped = false;
    std::string problem = onSmallDisk(
        256 * 1024,
        [&](const fs::path& dir) -> std::string {
            Log::setQuiet(true);
            std::string errors;
            {
                Preferences p(dir.string());
                p.setInt("Con", 1);
                p.commit();
                // Something else fills the disk to the last byte.
                {
                    std::ofstream filler(dir / "filler", std::ios::binary);
                    std::string block(4096, 'x');
                    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
                }
                // More than folding the log back in frees.
                errors = errorsDuring([&] {
                    for (int i = 0; i < kKeys; ++i) p.setInt("Key" + std::to_string(i), 20);
                    p.commit();
                    p.commit();
                });
                if (errors.find("could not save") == std::string::npos) return "a save on a full disk did not fail";
                if (p.getInt("Key7") != 20) return "the game lost a change it could not save";
                fs::remove(dir / "filler");
            }  // no commit after the room came back: the one at exit saves them
            Preferences again(dir.string());
            for (int i = 0; i < kKeys; ++i)
                if (again.getInt("Key" + std::to_string(i)) != 20) return "Key" + std::to_string(i) + " was lost";
            if (again.getInt("Con") != 1) return "the consent was lost";
            return "";
        },
        skipped);
    if (skipped) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(problem, "");
}

}  // namespace
