// The book's journey played by the real binary twice on one data folder, as a family opening
// the game again the next day: the like of the first run is there in the second.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"

extern char** environ;

namespace khana::test {
namespace {

int play(const std::vector<std::string>& args, const std::string& log) {
    std::vector<std::string> all{KHANA_BINARY, "--headless", "--strict", "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, KHANA_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int ws = 0;
    waitpid(pid, &ws, 0);
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

TEST(BookRuns, ALikeOfTheFirstRunIsStillThereInTheSecond) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string src = KHANA_SOURCE_DIR, data = dir.path() + "/data", log = dir.path() + "/log";
    ASSERT_EQ(play({"--script", src + "/tests/book/recipe_book.play", "--data-dir", data}, log), 0) << log;
    ASSERT_EQ(play({"--script", src + "/tests/book/second_visit.visit", "--data-dir", data, "--scene", "20"}, log), 0) << log;
    // Headless, the shared picture and its copy stay in the run's own folder.
    EXPECT_TRUE(std::filesystem::exists(data + "/cache/shared img.png"));
    EXPECT_TRUE(std::filesystem::exists(data + "/pictures/Khana Kitchen picture.png"));
}

}  // namespace
}  // namespace khana::test
