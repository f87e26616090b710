#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;

// The advertising package, as a local stand-in: it keeps the player's consent in its own
// record (the file "ads-consent" in the data folder, apart from the game's store) and can be
// initialised, but it never has an advert to show and never touches the network.
class Advertising {
public:
    static constexpr const char* kConsentFile = "ads-consent";
    static constexpr std::size_t kDebugLines = 6;

    // An empty dataDir keeps the consent in memory for this run only.
    Advertising(World& world, std::filesystem::path dataDir);

    void setConsent(bool granted);
    // A consent of "yes" is on record (from this run or an earlier one).
    bool hasConsent() const { return consent_; }
    void initialise();
    bool isInitialised() const { return initialised_; }
    bool interstitialAvailable() const { return false; }
    // Shows an interstitial when one is available, which is never: returns false and the
    // closed callback is not called.
    bool showInterstitial();
    // Called with the advertiser's name when an interstitial closes.
    std::function<void(const std::string& advertiser)> onInterstitialClosed;

    // The package's debug mode and its on-screen debug text (the last few lines, shown in a
    // corner of the view over every scene).
    bool debug = false;
    void writeDebugText(const std::string& line);
    const std::vector<std::string>& debugText() const { return debugText_; }

    // Told of "consent granted", "consent refused", "initialise", "interstitial not available"
    // and "debug text" (the trace listens).
    std::function<void(const std::string& event)> onEvent;

private:
    void tell(const std::string& event) {
        if (onEvent) onEvent(event);
    }
    void showDebugText();

    World& world_;
    std::filesystem::path file_;
    bool consent_ = false;
    bool initialised_ = false;
    std::vector<std::string> debugText_;
    Ref<Object> debugObject_;
};

}  // namespace khana
