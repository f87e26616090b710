#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/text/catalogue.hpp"

namespace khana {

class World;
class Object;
class DesktopLauncher;

// Sharing from the desktop. A picture is written as "shared img.png" into the game's own
// cache folder (a fixed name: nothing from outside picks the path), replacing the last one,
// and handed to the desktop to open; a copy of it is kept in the player's pictures folder
// under a name not taken yet, and a short notice says where. A text goes to the clipboard
// with a short notice on screen. Headless, the desktop is not asked and nothing goes to the
// clipboard: both are only recorded (the files are written where the run was told to).
class Share {
public:
    static constexpr const char* kPictureFile = "shared img.png";
    static constexpr const char* kCopyName = "Khana Kitchen picture";  // then " 2", " 3", ... and ".png"
    static constexpr double kNoticeSeconds = 3;  // real time

    // An empty picturesDir is the player's own (defaultPicturesDir()) in a window, and no
    // copy at all headless, so a run never writes into the player's folders by accident.
    Share(World& world, DesktopLauncher& launcher, std::filesystem::path cacheDir, std::filesystem::path picturesDir = {});

    // PNG bytes of a packaged picture by name; filled in by the presentation layer. May throw
    // SceneFault for a picture that does not exist.
    std::function<std::vector<std::uint8_t>(const std::string& picture)> encodePicture;
    // Puts text on the desktop clipboard; filled in by the window. False when it could not.
    std::function<bool(const std::string& text)> setClipboard;

    // True when the picture was written (and handed over, or recorded).
    bool sharePicture(const std::string& picture);
    bool sharePng(const std::vector<std::uint8_t>& png);
    // A text as a share sheet takes it: the subject a mail or message gets, the text, and the
    // title of the sheet the player picks where it goes in. The desktop has no such sheet: the
    // text goes to the clipboard, the notice that says so is headed by the subject, and the
    // sheet's title only names the share in the log.
    struct TextShare {
        std::string subject;
        std::string text;
        std::string sheetTitle;
    };
    bool shareText(const TextShare& share);
    bool shareText(const std::string& text) { return shareText(TextShare{{}, text, {}}); }
    // The last text shared (recorded headless too).
    const TextShare& lastText() const { return lastText_; }

    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    std::filesystem::path picturePath() const { return cacheDir_ / kPictureFile; }
    // Where copies of shared pictures are kept; empty when none are.
    std::filesystem::path picturesDir() const;
    // The copy the last picture share kept; empty when it kept none.
    const std::filesystem::path& lastCopy() const { return lastCopy_; }
    Object* notice() const { return notice_.get(); }

    // A screenshot (PNG bytes) kept in `folder` as `stem`.png, else "`stem` 2.png" and so on:
    // never over a file or link that holds a name already, never through a link. A short white
    // flash and a notice with the file's name say it is kept; a notice says so when it could
    // not be (no pictures folder, one that takes no files). Returns the file, or empty.
    static constexpr double kFlashSeconds = 0.3;  // real time
    std::filesystem::path keepScreenshot(const std::vector<std::uint8_t>& png, const std::filesystem::path& folder,
                                         const std::string& stem);
    // Takes the notice and the flash down at once (before the next screenshot is drawn).
    void clearNotice();
    Object* flash() const { return flash_.get(); }

    // Told of every share: "picture" with the file's path, "text" with the text.
    std::function<void(const std::string& kind, const std::string& pathOrText)> onShare;

    // Takes the notice down when its time is over (each frame).
    void tick();

    // The notices, as messages of the catalogues.
    static constexpr const char* kPictureReady = N_("Your picture is ready to share.");
    // Its folder is shown under it in the English font, which has the letters of its name (the
    // Hindi and Urdu fonts have none).
    static constexpr const char* kPictureSaved = N_("Saved! Your picture is in this folder:");
    static constexpr const char* kNoSharing = N_("Sharing is not available here");
    static constexpr const char* kTextCopied = N_("Copied! Paste it to share with your friends.");
    // Over the file's name, and over the folder that took no file.
    static constexpr const char* kScreenshotSaved = N_("Screenshot saved:");
    static constexpr const char* kScreenshotNotSaved = N_("The screenshot could not be saved in this folder:");
    struct Notice {
        std::string message;
        std::vector<std::string> values;
        std::string heading;  // a message too
        std::string folder;
    };
    // Every notice a share may show, with values as they would be shown (for the check of texts).
    static std::vector<Notice> notices();
    // Shows a notice at the bottom of the view for a few seconds, in place of the last one,
    // under a heading when one is given (a message, or a text translated already), over a
    // folder's path when one is given.
    void showNotice(const std::string& message, std::vector<std::string> values = {}, const std::string& heading = {},
                    const std::string& folder = {});

private:
    void showFlash();
    void hideNotice();
    void keepCopy(const std::vector<std::uint8_t>& png);

    World& world_;
    DesktopLauncher& launcher_;
    std::filesystem::path cacheDir_;
    std::filesystem::path picturesDir_;
    std::filesystem::path lastCopy_;
    Ref<Object> notice_;
    double noticeUntil_ = 0;
    Ref<Object> flash_;
    double flashFrom_ = 0;
    float flashPeak_ = 0;
    TextShare lastText_;
};

// $XDG_CACHE_HOME/khana-kitchen, else ~/.cache/khana-kitchen; empty when neither is known.
std::filesystem::path defaultCacheDir();
// The player's pictures folder: $XDG_PICTURES_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures; empty when
// home is not known or the folder is switched off (set to home itself).
std::filesystem::path defaultPicturesDir();
// The XDG_PICTURES_DIR line of a user-dirs.dirs text, with $HOME put in; empty when there is
// none or it is neither absolute nor under $HOME.
std::filesystem::path picturesDirFromUserDirs(const std::string& userDirs, const std::filesystem::path& home);

}  // namespace khana
