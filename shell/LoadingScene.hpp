#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class Canvas;
class CrossPromotionView;
class UIImage;

// The loading overlay a scene shows to leave through an advert: activated, it fills its bar
// over 4 s with the music paused, shows an interstitial advert or the cross-promotion at 2 s,
// and 0.3 s after the bar is full loads the scene the run's SceneNumber names
// (GameManager::SceneNumber, set by the leaving scene just before it shows the overlay).
class LoadingScene : public Component {
public:
    Ref<UIImage> LoadingBar;
    Ref<Canvas> rootCanvas;
    Ref<CrossPromotionView> outer;
    // Where it sends the game (a SceneNumber), set by the leaving scene's step throughOverlay
    // before it shows the overlay; -1: wherever the run's SceneNumber says.
    int to = -1;

    static constexpr float kFillSeconds = 4;
    static constexpr double kOfferAt = 2;
    static constexpr double kLoadAfterFull = 0.3;
    static constexpr const char* kLoadingLine = ".....................Loading The Desired Scene.....................";
    static constexpr const char* kAdvertLine = "Loading: asking for an interstitial advert";

    // What the overlay does for a SceneNumber: the scene it loads by name, and whether it
    // offers an advert (else the cross-promotion) on the way. Empty scene for an unknown one.
    struct Destination {
        const char* scene = nullptr;
        bool advert = false;
    };
    static Destination destination(int sceneNumber);

    void awake() override;

private:
    Routine offer();
    void barFull();
    Routine load();
};

}  // namespace khana
