#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// Scene 1, "1.Selection": the dish buttons jump into place, a tick shows on each dish finished
// before, a dish button starts its dish, the recipe-book button leaves through the loading
// overlay. The dishes, in button order, are the dish table's (scenes/dishes.json): Items,
// PSTS and TickSigns hold one entry for each of its rows.
class SelectionScene : public Component {
public:
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    std::vector<Ref<Object>> TickSigns;
    std::vector<Ref<Object>> Loadscenssss;

    static constexpr std::size_t kDishes = 6;  // the fewest dishes a selection screen holds
    static constexpr int kRecipeBookNumber = 5;  // LoadingScene.SceneNumber of the recipe book

    void awake() override;

    void Btns(int Select);
    void RecipeBtn();

private:
    Routine intro();
    void showPictures();
};

}  // namespace khana
