#include "platform/services/desktop_launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

extern char** environ;

namespace khana {

std::vector<std::string> openCommand(const std::string& target) { return {"xdg-open", target}; }

DesktopLauncher::~DesktopLauncher() { reap(); }

bool DesktopLauncher::open(const std::string& target) {
    std::vector<std::string> cmd = openCommand(target);
    commands_.push_back(cmd);
    if (world_.headless) return true;
    std::vector<char*> argv;
    for (auto& a : cmd) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::warning("cannot start " + cmd[0] + " to open " + target + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopLauncher::waitForAll() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

void DesktopLauncher::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
    });
}

}  // namespace khana
