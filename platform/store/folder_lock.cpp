/*
 * Holds a data folder for one process through an flock on an open descriptor; closing that
 * descriptor in the destructor lets the lock go.
 */
#include "platform/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace khana {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::take(const std::filesystem::path& dir, std::string& problem) {
    if (fd_ >= 0) return Result::Taken;
    std::filesystem::path file = dir / kFile;
    // Never through a link: one in its place is taken away (the lock file holds nothing).
    int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(file.c_str(), flags, 0600);
    // O_NOFOLLOW makes open fail with ELOOP on a link; unlink removes the link itself, not its
    // target, before one more try.
    if (fd < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0) fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0) {
        problem = "cannot make " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason is kept first.
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            problem = "another game has " + dir.string() + " open";
            return Result::Busy;
        }
        problem = "cannot lock " + file.string() + ": " + std::strerror(e);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace khana
