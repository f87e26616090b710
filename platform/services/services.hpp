#pragma once
#include <string>

#include "platform/core/world.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/services/desktop_launcher.hpp"
#include "platform/services/rate_prompt.hpp"
#include "platform/services/share.hpp"
#include "platform/services/url_opener.hpp"

namespace khana {

struct ServicesOptions {
    std::string dataDir;   // the consent and rate-prompt records; "" keeps them in memory
    std::string gameDir;   // the game's own folder: the pages it ships live under it
    std::string cacheDir;  // where shared pictures go; "" is $XDG_CACHE_HOME/khana-kitchen
    std::string picturesDir;  // where copies of them are kept; "" is the player's (none headless)
};

// The platform services of the game, all local and offline: the advertising stand-in,
// cross-promotion, the rate prompt, the URL opener and sharing. One system per world,
// reached as world.system<Services>().
class Services : public System {
public:
    Services(World& world, const ServicesOptions& options);

    Advertising& ads() { return ads_; }
    CrossPromotion& crossPromotion() { return crossPromotion_; }
    RatePrompt& ratePrompt() { return ratePrompt_; }
    UrlOpener& urls() { return urls_; }
    Share& share() { return share_; }
    DesktopLauncher& desktop() { return launcher_; }

    void late() override;
    void sceneUnloading() override;

private:
    DesktopLauncher launcher_;
    UrlOpener urls_;
    Advertising ads_;
    CrossPromotion crossPromotion_;
    RatePrompt ratePrompt_;
    Share share_;
};

}  // namespace khana
