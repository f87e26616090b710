// One game at a time on a data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/store/folder_lock.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

// Each test gets its own empty folder, so a lock left by one test cannot make another find its
// folder busy.
struct FolderLockTest : ::testing::Test {
    fs::path dir;
    std::string problem;
    void SetUp() override {
        char tmpl[] = "/tmp/khana-lock-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FolderLockTest, ASecondGameFindsTheFolderBusyUntilTheFirstEnds) {
    {
        FolderLock first;
        ASSERT_EQ(first.take(dir, problem), FolderLock::Result::Taken) << problem;
        // Both locks live in one process here, so the exclusion must hold between two FolderLock
        // objects, not just between processes. The inner scope then destroys both before `later`
        // tries.
        FolderLock second;
        EXPECT_EQ(second.take(dir, problem), FolderLock::Result::Busy);
        EXPECT_NE(problem.find("another game"), std::string::npos) << problem;
        EXPECT_FALSE(second.held());
    }
    FolderLock later;
    EXPECT_EQ(later.take(dir, problem), FolderLock::Result::Taken) << problem;
}

TEST_F(FolderLockTest, AKilledGameLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        FolderLock held;
        std::string why;
        char ok = held.take(dir, why) == FolderLock::Result::Taken ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried to take the lock; without this handshake the parent could
    // get there first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.take(dir, problem), FolderLock::Result::Busy);
    kill(child, SIGKILL);
    // kill() only sends the signal. Waiting makes sure the child is gone, and its hold with it,
    // before the same `mine` that was refused tries again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.take(dir, problem), FolderLock::Result::Taken) << problem;
    close(ready[0]);
    close(ready[1]);
}

TEST_F(FolderLockTest, ALinkInPlaceOfTheLockFileIsTakenAwayNotFollowed) {
    // Nothing exists at the link's target, so creating the lock file through the link would make
    // `elsewhere` appear.
    fs::path elsewhere = dir / "elsewhere";
    fs::create_symlink(elsewhere, dir / FolderLock::kFile);
    FolderLock lock;
    EXPECT_EQ(lock.take(dir, problem), FolderLock::Result::Taken) << problem;
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / FolderLock::kFile)));
}

TEST_F(FolderLockTest, AFolderThatTakesNoFileRunsWithoutTheLock) {
    FolderLock lock;
    // A missing folder must give Failed, not Busy, which would wrongly blame another game.
    EXPECT_EQ(lock.take(dir / "missing", problem), FolderLock::Result::Failed);
    EXPECT_NE(problem.find("cannot make"), std::string::npos) << problem;
}

}  // namespace
