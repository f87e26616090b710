/*
 * Reads, writes and tidies small files with POSIX calls, so that links are not followed at the
 * file's own name and a half-written file does not appear under its final one. Both writers fill a
 * temporary file in the target's folder, sync and close it, and only then give it the real name:
 * one by renaming over the target, the other by claiming the first free name. Their temporary
 * names carry the process id, which removeStaleTemporaries() reads back to tell leftovers from
 * writes still going on.
 */
#include "platform/services/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace khana {

namespace fs = std::filesystem;

// Gives nothing for a missing, special or oversized file, but an empty string for an empty one, so
// callers can tell the two apart. A file of exactly maxBytes is still accepted; one byte more is
// refused.
std::optional<std::string> readSmallFile(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking, so a FIFO in its place cannot hold the game up; only a plain file is read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Asked of the open descriptor and not of the path, so the answer is about the very file that
    // is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // Checked after each chunk, so a huge or growing file costs at most one buffer beyond the
        // limit before it is given up.
        if (out.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

bool writeFileAtomically(const fs::path& file, const void* data, std::size_t size, std::string& problem) {
    std::error_code ec;
    fs::path dir = file.parent_path();
    if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            problem = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
        // Only a folder made just now is narrowed to its owner; one that was there already keeps
        // its mode.
        fs::permissions(dir, fs::perms::owner_all, ec);
    }
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    // It has to sit beside the target, as rename() does not work across file systems. The process
    // id keeps two running games apart, the counter two writes of one game. O_EXCL below makes the
    // open fail if the name exists all the same.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The call stands before "&& ok" so that it runs even after a failed write; the same order on
    // the next line makes sure the descriptor is closed. Syncing comes before the rename, so the
    // new name is not given to data still on its way to the disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // rename replaces whatever sits at the target, a link included, without following it.
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        problem = "cannot write " + file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

namespace {

// write() may take fewer bytes than it is given, so the pointer and the rest move on by what was
// taken until nothing is left.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path writeNewFile(const fs::path& dir, const std::string& stem, const std::string& ext, const void* data, std::size_t size,
                      std::string& problem) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        problem = "cannot make the folder " + dir.string();
        return {};
    }
    static std::atomic<unsigned> counter{0};
    // The leading dot keeps it out of ordinary folder listings, and the ending keeps the shape
    // temporaryOwner() looks for.
    fs::path temp = dir / ("." + stem + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot write in " + dir.string() + ": " + std::strerror(errno);
        return {};
    }
    bool ok = writeAll(fd, data, size);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        problem = "cannot write in " + dir.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return {};
    }
    constexpr int kTries = 10000;
    for (int n = 1; n <= kTries; ++n) {
        // For the stem "Khana" and ".png" the names tried are "Khana.png", "Khana 2.png", "Khana
        // 3.png" and so on.
        fs::path name = dir / (stem + (n == 1 ? "" : " " + std::to_string(n)) + ext);
        // link() never replaces what holds the name, a dangling link included.
        if (::link(temp.c_str(), name.c_str()) == 0) {
            ::unlink(temp.c_str());
            return name;
        }
        // A file system without hard links (a FAT stick, the browser's memory file system): the
        // name is taken by making it, only if it is free, and the copy moved over what we made.
        if (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
            // O_EXCL does here what link() does above: the open fails if anything holds the name,
            // so the rename can only replace the empty file made on this line.
            int held = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (held >= 0) {
                ::close(held);
                if (::rename(temp.c_str(), name.c_str()) == 0) return name;
                problem = "cannot save " + name.string() + ": " + std::strerror(errno);
                ::unlink(name.c_str());
                ::unlink(temp.c_str());
                return {};
            }
        }
        // errno comes from link(), or from the open() above when that was tried. EEXIST from
        // either means the name is taken and the next number is tried; any other error would come
        // back for each name, so it ends the search.
        if (errno != EEXIST) {
            problem = "cannot save " + name.string() + ": " + std::strerror(errno);
            ::unlink(temp.c_str());
            return {};
        }
    }
    ::unlink(temp.c_str());
    problem = "every name for " + stem + ext + " in " + dir.string() + " is taken";
    return {};
}

namespace {

// The process id in "NAME.tmp-PID-N", or nothing when the name is not of that shape.
std::optional<long> temporaryOwner(const std::string& name) {
    auto at = name.rfind(".tmp-");
    if (at == std::string::npos) return std::nullopt;
    std::string rest = name.substr(at + 5);
    auto dash = rest.find('-');
    // Both numbers must be there, and the process id may have at most nine digits, so stol()
    // cannot overflow. "rate-prompt.tmp-4321-0" leaves "4321-0", with the dash at 4, and gives
    // 4321.
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9) return std::nullopt;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return std::nullopt;
    return std::stol(rest.substr(0, dash));
}

}  // namespace

void removeStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto pid = temporaryOwner(it->path().filename().string());
        // Files of this process are left alone, as one of its own writes may be under way.
        if (!pid || *pid == ::getpid()) continue;
        // A live process may be another game writing there now; only a gone one's are stale.
        if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        // symlink_status() looks at the entry itself, so a link is judged and removed as a link,
        // and what it points to stays.
        if (it->symlink_status(rm).type() != fs::file_type::directory) fs::remove(it->path(), rm);
    }
}

std::optional<std::string> recordValue(const std::string& record, const std::string& key) {
    std::istringstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        // The key must fill all that stands before the first "=", so "event" does not match
        // "events=3". The first matching line wins, and the value may hold further "=" signs.
        if (eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size()) return line.substr(eq + 1);
    }
    return std::nullopt;
}

}  // namespace khana
