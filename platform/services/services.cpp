/*
 * Owns the game's services and puts the grown-ups' gate in front of links and shares. A guarded
 * call hands the gate a callback, and the real work happens when that runs, at once or many frames
 * later. The world drives the rest through input(), late() and sceneUnloading().
 */
#include "platform/services/services.hpp"

#include "platform/core/fault.hpp"
#include "platform/services/record_file.hpp"

namespace khana {

// Members are built in the order the class declares them, and launcher_ and urls_ must come before
// the services that are handed references to them.
Services::Services(World& world, const ServicesOptions& options)
    : world_(world),
      launcher_(world),
      gate_(world, options.seed),
      urls_(launcher_, options.gameDir),
      ads_(world, options.dataDir),
      crossPromotion_(world),
      ratePrompt_(world, urls_, options.dataDir),
      share_(world, launcher_, options.cacheDir, options.picturesDir) {
    // A game killed while it rewrote a record leaves its temporary file behind.
    if (!options.dataDir.empty()) removeStaleTemporaries(options.dataDir);
}

bool Services::openGuarded(const std::string& url) {
    if (!checkUrl(url, urls_.gameDir()).accepted) return urls_.open(url);
    // The address is copied into the callback, as the caller's string may be gone by the time the
    // question is answered.
    gate_.ask("link " + url, [this, url] { urls_.open(url); });
    return true;
}

void Services::shareTextGuarded(const Share::TextShare& share) {
    gate_.ask("text share", [this, share] { share_.shareText(share); });
}

void Services::sharePictureGuarded(const std::string& picture) {
    gate_.ask("picture share", [this, picture] {
        // The callback may run after sharePictureGuarded() has returned, when its caller can no
        // longer catch a SceneFault, so the fault is reported to the world from here.
        try {
            if (!share_.sharePicture(picture)) world_.reportFault("sharing: the picture \"" + picture + "\" was not shared");
        } catch (const SceneFault& f) {
            world_.reportFault(std::string("sharing: ") + f.what());
        }
    });
}

void Services::setFullscreen(bool on) {
    fullscreen_ = on;
    if (keepFullscreen) keepFullscreen(on);
    if (onFullscreen) onFullscreen(on);
}

void Services::input() { gate_.frame(); }

void Services::late() {
    share_.tick();
    launcher_.reap();
}

void Services::sceneUnloading() {
    gate_.sceneUnloading();
    crossPromotion_.sceneUnloading();
    ratePrompt_.sceneUnloading();
}

}  // namespace khana
