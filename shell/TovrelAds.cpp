/*
 * Looks the advertising package up through the world's Services on each call, so nothing is cached
 * here. On waking, the object is kept across scene loads and the package is initialised only if
 * consent is stored.
 */
#include "shell/TovrelAds.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"

namespace khana {

Advertising& TovrelAds::package(World& world) {
    auto* services = world.system<Services>();
    if (!services) throw SceneFault("this world has no advertising package (asked by TovrelAds)");
    return services->ads();
}

void TovrelAds::awake() {
    world().markDontDestroyOnLoad(object());
    XStart(world());
}

void TovrelAds::XStart(World& world) {
    Advertising& ads = package(world);
    if (ads.hasConsent())
        ads.initialise();
    else
        Log::info(kNoConsentLine);
}

void TovrelAds::Show_Interstatial(World& world) {
    Advertising& ads = package(world);
    if (!ads.interstitialAvailable()) return;
    // Set before the show, so a close reported during that call is heard too. The lambda holds the
    // world by reference and must not outlive it.
    ads.onInterstitialClosed = [&world](const std::string& advertiser) { InterstitialClosed(world, advertiser); };
    ads.showInterstitial();
}

void TovrelAds::InterstitialClosed(World& world, const std::string&) {
    Advertising& ads = package(world);
    if (!ads.debug) return;
    Log::info(kClosedLine);
    ads.writeDebugText(kClosedLine);
}

}  // namespace khana
