#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace khana {

class DesktopLauncher;

// What the opener makes of an address.
struct UrlDecision {
    bool accepted = false;
    std::string target;  // what goes to the desktop: the link itself, or the page's absolute path
    std::string reason;  // why it was refused
};

// Accepts http and https links with a host, and pages the game ships itself: a path (or a
// file: URL) naming an existing .html or .htm file inside the game's folder once links and
// ".." are resolved. Everything else (other schemes, control characters, files elsewhere,
// an empty address) is refused.
UrlDecision checkUrl(const std::string& url, const std::filesystem::path& gameDir);

// The system URL opener: hands an accepted address to the desktop in one argument, never
// through a shell; a refused one is a log line. Headless, the launcher only records it.
class UrlOpener {
public:
    UrlOpener(DesktopLauncher& launcher, std::filesystem::path gameDir) : launcher_(launcher), gameDir_(std::move(gameDir)) {}

    // True when the address was accepted.
    bool open(const std::string& url);
    // Where the game's own files live (its shipped pages, its settings).
    const std::filesystem::path& gameDir() const { return gameDir_; }
    // The accepted addresses, as the game gave them.
    const std::vector<std::string>& opened() const { return opened_; }
    // Told of every accepted address, as the game gave it (the trace listens).
    std::function<void(const std::string& url)> onOpen;

private:
    DesktopLauncher& launcher_;
    std::filesystem::path gameDir_;
    std::vector<std::string> opened_;
};

}  // namespace khana
