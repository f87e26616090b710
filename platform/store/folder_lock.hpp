#pragma once
#include <filesystem>
#include <string>

namespace khana {

// One game at a time on a data folder. Two games on one folder each kept their own copy of the
// progress in memory, so "start again" in one did not clear a like made in the other, and the
// last to save won. The lock is a file in the folder ("khana.lock") held with flock while the
// game runs: the system lets go of it however the game ends, a crash or a kill included, so a
// lock is never left behind.
class FolderLock {
public:
    enum class Result {
        Taken,   // this game has the folder
        Busy,    // another game has it
        Failed,  // the lock file cannot be made (a read-only folder): the game runs without it
    };
    static constexpr const char* kFile = "khana.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Result take(const std::filesystem::path& dir, std::string& problem);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace khana
