#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;
class DesktopLauncher;

// Sharing from the desktop. A picture is written as "shared img.png" into the game's own
// cache folder (a fixed name: nothing from outside picks the path), replacing the last one,
// and handed to the desktop to open; a text goes to the clipboard with a short notice on
// screen. Headless, both are only recorded.
class Share {
public:
    static constexpr const char* kPictureFile = "shared img.png";
    static constexpr double kNoticeSeconds = 3;  // real time

    Share(World& world, DesktopLauncher& launcher, std::filesystem::path cacheDir);

    // PNG bytes of a packaged picture by name; filled in by the presentation layer. May throw
    // SceneFault for a picture that does not exist.
    std::function<std::vector<std::uint8_t>(const std::string& picture)> encodePicture;
    // Puts text on the desktop clipboard; filled in by the window. False when it could not.
    std::function<bool(const std::string& text)> setClipboard;

    // True when the picture was written (and handed over, or recorded).
    bool sharePicture(const std::string& picture);
    bool sharePng(const std::vector<std::uint8_t>& png);
    bool shareText(const std::string& text);

    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    std::filesystem::path picturePath() const { return cacheDir_ / kPictureFile; }
    Object* notice() const { return notice_.get(); }

    // Told of every share: "picture" with the file's path, "text" with the text.
    std::function<void(const std::string& kind, const std::string& pathOrText)> onShare;

    // Takes the notice down when its time is over (each frame).
    void tick();

private:
    void showNotice(const std::string& line);

    World& world_;
    DesktopLauncher& launcher_;
    std::filesystem::path cacheDir_;
    Ref<Object> notice_;
    double noticeUntil_ = 0;
};

// $XDG_CACHE_HOME/khana-kitchen, else ~/.cache/khana-kitchen; empty when neither is known.
std::filesystem::path defaultCacheDir();

}  // namespace khana
