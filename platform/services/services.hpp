#pragma once
#include <optional>
#include <string>

#include "platform/core/world.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/services/desktop_launcher.hpp"
#include "platform/services/parent_gate.hpp"
#include "platform/services/rate_prompt.hpp"
#include "platform/services/share.hpp"
#include "platform/services/url_opener.hpp"

namespace khana {

struct ServicesOptions {
    std::string dataDir;   // the consent and rate-prompt records; "" keeps them in memory
    std::string gameDir;   // the game's own folder: the pages it ships live under it
    std::string cacheDir;  // where shared pictures go; "" is $XDG_CACHE_HOME/khana-kitchen
    std::string picturesDir;  // where copies of them are kept; "" is the player's (none headless)
    std::optional<unsigned> seed;  // the run's seed, for the grown-ups' questions; none: a fresh one
};

// The platform services of the game, all local and offline: the advertising stand-in,
// cross-promotion, the rate prompt, the URL opener and sharing, and the grown-ups' gate in
// front of what leaves the game. One system per world, reached as world.system<Services>().
class Services : public System {
public:
    Services(World& world, const ServicesOptions& options);

    Advertising& ads() { return ads_; }
    CrossPromotion& crossPromotion() { return crossPromotion_; }
    RatePrompt& ratePrompt() { return ratePrompt_; }
    UrlOpener& urls() { return urls_; }
    Share& share() { return share_; }
    DesktopLauncher& desktop() { return launcher_; }
    ParentGate& gate() { return gate_; }

    // Opens an address once a grown-up has passed the gate. False when the address would be
    // refused anyway (then it is refused at once, with its log line, and nobody is asked).
    bool openGuarded(const std::string& url);
    // Hands text or a packaged picture to the desktop once a grown-up has passed the gate.
    void shareTextGuarded(const std::string& text) { shareTextGuarded(Share::TextShare{{}, text, {}}); }
    void shareTextGuarded(const Share::TextShare& share);
    void sharePictureGuarded(const std::string& picture);

    // Fullscreen as the player last chose it (in the grown-ups' settings or with F11); the
    // window follows it, and the game keeps the choice for the next run.
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    std::function<void(bool on)> onFullscreen;  // the window
    std::function<void(bool on)> keepFullscreen;  // the game's store

    void input() override;
    void late() override;
    void sceneUnloading() override;

private:
    World& world_;
    bool fullscreen_ = false;
    DesktopLauncher launcher_;
    ParentGate gate_;
    UrlOpener urls_;
    Advertising ads_;
    CrossPromotion crossPromotion_;
    RatePrompt ratePrompt_;
    Share share_;
};

}  // namespace khana
