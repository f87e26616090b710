#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/text/catalogue.hpp"

namespace khana {

class World;
class Object;

// The cross-promotion interstitial, kept honest and local: a panel "More fun in Khana
// Kitchen!" with the game's own dishes and a close button, drawn as a UI layer over a canvas.
// It links nowhere. It shows at most once per cool-down of real time, and goes away when it
// is closed or the scene changes.
class CrossPromotion {
public:
    static constexpr double kCoolDownSeconds = 60;
    static constexpr const char* kTitle = N_("More fun in Khana Kitchen!");

    explicit CrossPromotion(World& world) : world_(world) {}

    // Where the panel goes when showInterstitial is given no canvas.
    void setRootCanvas(Object* canvas);
    Object* rootCanvas() const { return root_.get(); }
    // Shows the panel over `canvas` (else the root canvas, else a layer of its own). False
    // while it shows already or the cool-down since the last showing has not passed.
    bool showInterstitial(Object* canvas = nullptr);
    bool isShowing() const { return static_cast<bool>(panel_); }
    Object* panel() const { return panel_.get(); }
    void close();
    // Real seconds until it may show again; 0 when it may.
    double coolDownLeft() const;

    // Told of "shown", "cooling down", "closed" (the trace listens).
    std::function<void(const std::string& event)> onEvent;

    void sceneUnloading();

private:
    void tell(const std::string& e) {
        if (onEvent) onEvent(e);
    }

    World& world_;
    Ref<Object> root_;
    Ref<Object> panel_;
    std::optional<double> lastShown_;  // real time of the last showing
};

// The cross-promotion view a scene holds (the loading overlay's `outer`): asks the world's
// cross-promotion to show itself over the view's root canvas, else over the canvas the view
// sits in.
class CrossPromotionView : public Component {
public:
    Ref<Object> rootCanvas;

    void setRootCanvas(Object& canvas);
    // Leaves the cool-down to the cross-promotion; false when it did not show.
    bool showInterstitial();
    void ShowInterstitial() { showInterstitial(); }
    bool isShowing() const;
    void close();
};

}  // namespace khana
