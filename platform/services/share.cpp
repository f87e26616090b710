#include "platform/services/share.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/desktop_launcher.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/service_panels.hpp"

namespace khana {

namespace fs = std::filesystem;

fs::path defaultCacheDir() {
    // A relative XDG path is to be ignored, as the base-directory rules say.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/') return fs::path(x) / "khana-kitchen";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return fs::path(home) / ".cache" / "khana-kitchen";
}

Share::Share(World& world, DesktopLauncher& launcher, fs::path cacheDir)
    : world_(world), launcher_(launcher), cacheDir_(cacheDir.empty() ? defaultCacheDir() : std::move(cacheDir)) {}

bool Share::sharePicture(const std::string& picture) {
    if (!encodePicture) {
        Log::error("share: no picture encoder is installed; \"" + picture + "\" is not shared");
        return false;
    }
    return sharePng(encodePicture(picture));
}

bool Share::sharePng(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        Log::error("share: the picture is not a PNG; nothing is shared");
        return false;
    }
    if (cacheDir_.empty()) {
        Log::error("share: no cache folder (neither XDG_CACHE_HOME nor HOME is set); nothing is shared");
        return false;
    }
    std::error_code ec;
    if (fs::is_symlink(cacheDir_, ec)) {
        Log::error("share: " + cacheDir_.string() + " is a link; the picture is not written through it");
        return false;
    }
    std::string problem;
    fs::path file = picturePath();
    if (!writeFileAtomically(file, png.data(), png.size(), problem)) {
        Log::error("share: " + problem);
        return false;
    }
    if (onShare) onShare("picture", file.string());
    launcher_.open(file.string());
    return true;
}

bool Share::shareText(const std::string& text) {
    if (onShare) onShare("text", text);
    if (world_.headless) return true;
    if (!setClipboard || !setClipboard(text)) {
        Log::warning("share: the text could not be put on the clipboard");
        showNotice("Sharing is not available here");
        return false;
    }
    showNotice("Copied! Paste it to share with your friends.");
    return true;
}

void Share::showNotice(const std::string& line) {
    if (Object* old = notice_.get()) {
        old->setActive(false);
        world_.destroy(*old);
    }
    Object& layer = panel::layer(world_, "ShareNotice", nullptr, 950);
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0}, {0, 40}, {760, 90}, {0.5f, 0}}, "panel_green", {});
    panel::text(world_, "Text", card, {{0.5f, 0.5f}, {}, {720, 80}}, line, 32, {1, 1, 1, 1});
    notice_ = layer.ref();
    noticeUntil_ = world_.clock().unscaledTime + kNoticeSeconds;
}

void Share::tick() {
    Object* n = notice_.get();
    if (!n || world_.clock().unscaledTime + 1e-9 < noticeUntil_) return;
    n->setActive(false);
    world_.destroy(*n);
    notice_.reset();
}

}  // namespace khana
