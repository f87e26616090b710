#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class UIText;

// Scene 19, the results: records the dish just finished, lowers the remaining time for a dish
// finished for the first time (never below 0), puts the dishes of the dish table on the shelf, asks for a rating, then offers
// eating, going home or back to the dishes, and the store page.
class FinalScene : public Component {
public:
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    std::vector<Ref<Object>> ItemsPlace;
    Ref<UIText> RemTime;
    Ref<Object> BtnsAll;
    std::vector<SpriteName> JuiceSpritess;
    Ref<Object> Popup;
    // The eat button under each shelf place, same index: only a dish on the shelf keeps its
    // button, so nothing that was never cooked can be eaten.
    std::vector<Ref<Object>> EatButtons;

    // The lists Items, PSTS and ItemsPlace hold one entry per shelf place of the dish table
    // (scenes/dishes.json), at least six.
    static constexpr std::size_t kDishes = 6;
    static constexpr std::size_t kJuice = 1;  // the juice's shelf place: its look is the fruit's
    static constexpr float kTimePerDish = 0.5f;
    static constexpr int kEatingScene = 21;

    void awake() override;

    void Btns(int Select);
    void EatSceneCallDigit(int Select);
    Routine BtnEnab();

    // "3", "2.5", "0": the shortest decimal text that reads back as the same float.
    static std::string shortest(float value);

private:
    void showJuice(const std::string& objectName);
    void showPictures();
    void lowerRemainingTime();
    void showRemainingTime();
    void showEarlierDishes();
    void shelveFinishedDish();
    void offerShelvedDishes();
    void askForRating();
};

}  // namespace khana
