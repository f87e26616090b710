#include "platform/services/desktop_launcher.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, openInNewTab, (const char* address), {
    var target = UTF8ToString(address);
    if (target.indexOf("/game/") === 0) target = target.substring(1);
    window.open(target, "_blank", "noopener");
});
// clang-format on
#endif

extern char** environ;

namespace khana {

std::vector<std::string> openCommand(const std::string& target) { return {"xdg-open", target}; }

DesktopLauncher::~DesktopLauncher() { reap(); }

bool DesktopLauncher::open(const std::string& target) {
    std::vector<std::string> cmd = openCommand(target);
    commands_.push_back(cmd);
    if (world_.headless) return true;
#ifdef __EMSCRIPTEN__
    // In a browser page the link opens in a new tab; a page of the game's own files is served
    // beside the page under the same path as in the packed files (/game/...).
    openInNewTab(target.c_str());
    return true;
#else
    std::vector<char*> argv;
    for (auto& a : cmd) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The opener reads nothing of the game's terminal, and lives in a process group of its
    // own so that stopping the game from its terminal leaves the browser open.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &files, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        Log::warning("cannot start " + cmd[0] + " to open " + target + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
#endif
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
