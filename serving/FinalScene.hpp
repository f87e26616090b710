#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class GameManager;
class UIText;

// Scene 19, the results: records the dish just finished, lowers the remaining time for a dish
// finished for the first time, puts the dishes on the shelf, asks for a rating, then offers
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

    // In dish-index order; the item keys follow the dish flags, the tick keys the selection
    // screen's buttons. The eat number of a dish is its index + 1.
    struct Dish {
        bool GameManager::*flag;
        const char* itemKey;
        const char* tickKey;
    };
    static constexpr std::size_t kDishes = 6;
    static const std::array<Dish, kDishes>& dishes();
    static constexpr std::size_t kJuice = 1;
    static constexpr float kTimePerDish = 0.5f;
    static constexpr int kEatingScene = 21;

    void awake() override;
    void update() override;

    void Btns(int Select);
    void EatSceneCallDigit(int Select);
    Routine BtnEnab();

    // "3", "2.5", "0": the shortest decimal text that reads back as the same float.
    static std::string shortest(float value);

private:
    void showJuice(const std::string& objectName);
    void lowerRemainingTime();
    void showRemainingTime();
    void showEarlierDishes();
    void shelveFinishedDish();
    void offerShelvedDishes();
    void askForRating();
};

}  // namespace khana
