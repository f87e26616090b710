#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class Camera;

// Scene 21: the camera zooms in on the dish of GameManager.EatNumber (element EatNumber - 1 of
// items, one per dish of the dish table) and the child eats it,
// bite by bite, until the eat-again button brings the whole dish back; the juice is drunk
// through its straw instead (Pipedown).
class Eating : public Component {
public:
    std::vector<Ref<Object>> items;
    Ref<Object> EatObj;
    std::vector<SpriteName> JuiceSpritess;
    Ref<Object> EatAgainSp;
    std::vector<SpriteName> EatSp;
    Ref<Camera> cam;

    int Eatcheck = 0;  // bites since the scene opened or the last eat-again

    static constexpr int kBitesForEatAgain = 14;
    static constexpr int kJuiceNumber = 2;
    static constexpr int kZoomSteps = 15;
    static constexpr float kZoomStep = 0.02f;
    static constexpr float kCameraY = -0.66f;

    void awake() override;
    Routine Campst();
    void EatAgain();
    void Next();

    // After a counted bite: from the 14th on, the eat-again button comes up.
    void biteCounted();

private:
    void showDish(int eatNumber);
    void showEatSprite(std::size_t index);
    void showPictures();
};

}  // namespace khana
