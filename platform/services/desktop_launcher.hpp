#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace khana {

class World;

// The command that hands a page, link or file to the desktop: the program, then the target
// as one argument. Nothing in it goes through a shell.
std::vector<std::string> openCommand(const std::string& target);

// Starts the desktop's opener for a target (fork and exec through posix_spawnp, no shell)
// and reaps it when it ends. In headless mode it only records what it would have run.
class DesktopLauncher {
public:
    explicit DesktopLauncher(World& world) : world_(world) {}
    ~DesktopLauncher();
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;

    // False when the program could not be started (always true headless).
    bool open(const std::string& target);
    // Every command built, in order, headless or not.
    const std::vector<std::vector<std::string>>& commands() const { return commands_; }
    // Collects the openers that have ended (each frame).
    void reap();
    // Blocks until every opener started has ended.
    void waitForAll();

private:
    World& world_;
    std::vector<std::vector<std::string>> commands_;
    std::vector<pid_t> children_;
};

}  // namespace khana
