/*
 * Hands pictures and texts to the desktop, keeps screenshots, and tells the player what became of
 * them. A picture is encoded to PNG bytes, written to the cache folder, copied to the pictures
 * folder when there is one, and the cached file is then opened through the launcher; a text goes
 * to the clipboard. The notice and the screenshot flash are objects of the world held with their
 * times on the unscaled clock, and tick() must keep running to fade and remove them. The folder
 * functions work out from the environment and the home folder where files go.
 */
#include "platform/services/share.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/core/home_folder.hpp"
#include "platform/core/log.hpp"
#include "platform/core/motion.hpp"
#include "platform/core/world.hpp"
#include "platform/services/desktop_launcher.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

namespace fs = std::filesystem;

// Comes back empty when neither the variable nor a home folder gives a place; sharePng() then
// refuses to share.
fs::path defaultCacheDir() {
    // A relative XDG path is to be ignored, as the base-directory rules say.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/') return fs::path(x) / "khana-kitchen";
    fs::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".cache" / "khana-kitchen";
}

namespace {

// A folder as the player reads it: home shown as "~".
std::string shownPath(const fs::path& p) {
    fs::path home = homeFolder();
    std::string s = p.string(), h = home.string();
    // The slash after home is checked so that only a whole folder name matches: with home
    // "/home/kid", "/home/kid/Pictures" becomes "~/Pictures", but "/home/kid2/Pictures" stays as
    // it is.
    if (!h.empty() && s.size() > h.size() && s.compare(0, h.size(), h) == 0 && s[h.size()] == '/') return "~" + s.substr(h.size());
    return s;
}

}  // namespace

// Reads the text of a user-dirs.dirs file without running it as a shell would: only a quoted value
// that is absolute or starts with $HOME is understood, and anything else gives an empty path.
fs::path picturesDirFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream in(text);
    std::string line;
    std::string value;
    while (std::getline(in, line)) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(at, key.size(), key) != 0) continue;
        // No break here: the file is written as shell assignments, where a later line overrides an
        // earlier one.
        value = line.substr(at + key.size());
    }
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) {
        if (home.empty()) return {};
        std::string rest = value.substr(5);
        // What follows $HOME must be nothing or a slash. With home "/home/kid", "$HOME/Photos"
        // gives "/home/kid/Photos", while "$HOMEWORK" names another variable and is refused.
        if (!rest.empty() && rest[0] != '/') return {};
        return fs::path(home.string() + rest).lexically_normal();
    }
    if (value.empty() || value[0] != '/') return {};
    return fs::path(value).lexically_normal();
}

// The environment variable comes first, then the user-dirs file, then "Pictures" under home. An
// empty result means that no copies are kept.
fs::path defaultPicturesDir() {
    fs::path home = homeFolder();
    fs::path dir;
    if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && x[0] == '/') {
        dir = fs::path(x).lexically_normal();
    } else {
        fs::path config;
        if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && c[0] == '/')
            config = c;
        else if (!home.empty())
            config = home / ".config";
        if (!config.empty())
            if (auto text = readSmallFile(config / "user-dirs.dirs", 64 * 1024)) dir = picturesDirFromUserDirs(*text, home);
        if (dir.empty() && !home.empty()) dir = home / "Pictures";
    }
    // A pictures folder set to home itself is switched off, as the user-dirs rules have it.
    if (dir.empty() || (!home.empty() && dir.lexically_normal() == home.lexically_normal())) return {};
    return dir;
}

Share::Share(World& world, DesktopLauncher& launcher, fs::path cacheDir, fs::path picturesDir)
    : world_(world),
      launcher_(launcher),
      cacheDir_(cacheDir.empty() ? defaultCacheDir() : std::move(cacheDir)),
      picturesDir_(std::move(picturesDir)) {}

// The default is looked up at each call, unlike the cache folder, which the constructor settles
// once. A headless run gets a folder only if it was given one, so it does not write among the
// player's pictures.
fs::path Share::picturesDir() const {
    if (!picturesDir_.empty()) return picturesDir_;
    return world_.headless ? fs::path{} : defaultPicturesDir();
}

// The copy is an extra: a failure is logged and sharing goes on. lastCopy_ is cleared first, so
// that when it is empty afterwards sharePng() knows that this picture has no copy.
void Share::keepCopy(const std::vector<std::uint8_t>& png) {
    lastCopy_.clear();
    fs::path dir = picturesDir();
    if (dir.empty()) return;
    std::string problem;
    lastCopy_ = writeNewFile(dir, kCopyName, ".png", png.data(), png.size(), problem);
    if (lastCopy_.empty()) Log::warning("share: no copy of the picture is kept: " + problem);
}

bool Share::sharePicture(const std::string& picture) {
    if (!encodePicture) {
        Log::error("share: no picture encoder is installed; \"" + picture + "\" is not shared");
        return false;
    }
    return sharePng(encodePicture(picture));
}

bool Share::sharePng(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is checked first because std::equal reads eight bytes without knowing where the
    // picture ends.
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        Log::error("share: the picture is not a PNG; nothing is shared");
        return false;
    }
    if (cacheDir_.empty()) {
        Log::error("share: no cache folder (neither XDG_CACHE_HOME nor HOME is set); nothing is shared");
        return false;
    }
    std::error_code ec;
    // The atomic write replaces a link at the file's own name, but it would follow one that stands
    // in for the folder, so that is ruled out here.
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
    // Made before the notice is chosen, as lastCopy_ decides between the two messages below.
    keepCopy(png);
    if (onShare) onShare("picture", file.string());
    launcher_.open(file.string());
    if (!world_.headless) {
        if (lastCopy_.empty())
            showNotice(kPictureReady);
        else
            showNotice(kPictureSaved, {}, {}, shownPath(lastCopy_.parent_path()));
    }
    return true;
}

bool Share::shareText(const TextShare& share) {
    // Remembered before the headless return, so it is set whether or not a clipboard is used.
    lastText_ = share;
    if (onShare) onShare("text", share.text);
    if (world_.headless) return true;
    // A missing clipboard function counts the same as one that fails: the player is told and the
    // result is false.
    if (!setClipboard || !setClipboard(share.text)) {
        Log::warning("share: the text could not be put on the clipboard");
        showNotice(kNoSharing);
        return false;
    }
    if (!share.sheetTitle.empty()) Log::info("share: \"" + share.sheetTitle + "\": the text is on the clipboard");
    showNotice(kTextCopied, {}, share.subject);
    return true;
}

fs::path Share::keepScreenshot(const std::vector<std::uint8_t>& png, const fs::path& folder, const std::string& stem) {
    clearNotice();
    // This text is used only when there is no folder, as writeNewFile() is then not called to give
    // a reason of its own.
    std::string problem = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
    fs::path file;
    if (!folder.empty()) file = writeNewFile(folder, stem, ".png", png.data(), png.size(), problem);
    if (file.empty()) {
        Log::error("screenshot: not saved: " + problem);
        showNotice(kScreenshotNotSaved, {}, {}, folder.empty() ? std::string("~/Pictures") : shownPath(folder));
        return {};
    }
    Log::info("screenshot: " + file.string());
    showFlash();
    // The name as it is, in any language, in the English font.
    showNotice(kScreenshotSaved, {}, {}, file.filename().string());
    return file;
}

// The peak and the starting time are kept because tick() works out each frame's opacity from them
// and not from the frame before.
void Share::showFlash() {
    // Softer for a child who should see less flashing.
    flashPeak_ = reducedMotion(world_) ? 0.3f : 0.8f;
    Object& layer = panel::layer(world_, "ScreenshotFlash", nullptr, 990);
    panel::image(world_, "White", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {1, 1, 1, flashPeak_});
    flash_ = layer.ref();
    flashFrom_ = world_.clock().unscaledTime;
}

void Share::clearNotice() {
    hideNotice();
    if (Object* f = flash_.get()) {
        f->setActive(false);
        world_.destroy(*f);
    }
    flash_.reset();
}

// Lists the messages that showNotice() is given here, with sample folders and file names, and
// shows nothing. A new message needs its entry here as well.
std::vector<Share::Notice> Share::notices() {
    return {{kPictureReady, {}, {}, {}}, {kPictureSaved, {}, {}, "~/Pictures/Khana Kitchen"}, {kNoSharing, {}, {}, {}}, {kTextCopied, {}, {}, {}},
            {kScreenshotSaved, {}, {}, "khana-20270103-170000 2.png"}, {kScreenshotNotSaved, {}, {}, "~/Pictures"}};
}

void Share::showNotice(const std::string& message, std::vector<std::string> values, const std::string& heading,
                       const std::string& folder) {
    // Only one notice is up at a time, and a new one takes the old one's place at once.
    if (Object* old = notice_.get()) {
        old->setActive(false);
        world_.destroy(*old);
    }
    // A panel while it shows: a tap anywhere puts it away and reaches nothing behind it.
    Object& layer = panel::panelLayer(world_, "ShareNotice", nullptr, 950);
    Object& outside = panel::image(world_, "Outside", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0});
    outside.addComponent<UIButton>().addListener([this] { hideNotice(); });
    // Dark on the card's light paper, as every panel's texts are; a heading above, a folder below.
    const float line = 50, high = 120 + (heading.empty() ? 0 : line) + (folder.empty() ? 0 : line);
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0}, {0, 30}, {840, high}, {0.5f, 0}}, "panel_green", {});
    // Each line stays the panels' padding inside the card's paper (ui/panel.hpp), whose top
    // edge is 7.5% of the card's height down.
    if (!heading.empty())
        panel::text(world_, "Heading", card, {{0.5f, 1}, {0, -(0.075f * high + kPanelPadding + 24)}, {700, 44}}, heading, 28,
                    {0.18f, 0.42f, 0.2f, 1});
    // Placed from the card's bottom edge: with a folder line, which sits at 58, the message moves
    // up from 62 to 112 to leave it room.
    Object& text = panel::text(world_, "Text", card, {{0.5f, 0}, {0, folder.empty() ? 62.0f : 112.0f}, {700, folder.empty() ? 60.0f : 56.0f}},
                               message, 32);
    if (!values.empty()) text.getComponent<UIText>()->setMessage(message, std::move(values));
    if (!folder.empty()) {
        auto* path = panel::text(world_, "Folder", card, {{0.5f, 0}, {0, 58}, {700, 40}}, folder, 26, {0.35f, 0.28f, 0.2f, 1}).getComponent<UIText>();
        path->translate = false;
        path->latinFont = true;
    }
    notice_ = layer.ref();
    noticeUntil_ = world_.clock().unscaledTime + kNoticeSeconds;
}

void Share::tick() {
    const double now = world_.clock().unscaledTime;
    // The small allowance lets a clock that lands a hair short of the end through rounding count
    // as having reached it.
    if (notice_ && now + 1e-9 >= noticeUntil_) hideNotice();
    if (Object* f = flash_.get()) {
        // Up at once, then gone over its time.
        double k = (now - flashFrom_) / kFlashSeconds;
        if (k >= 1 - 1e-9) {
            f->setActive(false);
            world_.destroy(*f);
            flash_.reset();
        } else if (Object* white = f->child(0)) {
            // The opacity falls in a straight line from the peak: halfway through, k is 0.5 and a
            // peak of 0.8 has come down to 0.4. The max keeps it from rising above the peak if the
            // clock reads earlier than the start.
            if (auto* img = white->getComponent<UIImage>()) img->color.a = flashPeak_ * static_cast<float>(1 - std::max(0.0, k));
        }
    }
}

// May be called with nothing up, as clearNotice() does; the reference is then just reset. A tap on
// the notice and tick() both end here.
void Share::hideNotice() {
    if (Object* n = notice_.get()) {
        n->setActive(false);
        world_.destroy(*n);
    }
    notice_.reset();
}

}  // namespace khana
