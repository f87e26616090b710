#pragma once
#include <string>

#include "platform/core/component.hpp"

namespace khana {

class Advertising;
class World;

// The game's only door to the advertising package: it initialises the package once the
// player's consent is on record, and shows an interstitial when the loading overlay asks
// and one is ready. It sits on an object that survives scene loads and holds no state.
class TovrelAds : public Component {
public:
    static constexpr const char* kNoConsentLine = "request user consent";
    static constexpr const char* kClosedLine = "Interstitial closed from:  -> Resume Game ";

    void awake() override;

    static void XStart(World& world);
    static void Show_Interstatial(World& world);
    // The advertiser's name is not used.
    static void InterstitialClosed(World& world, const std::string& advertiser);

    // The world's advertising package, or a fault when the world has none.
    static Advertising& package(World& world);
};

}  // namespace khana
