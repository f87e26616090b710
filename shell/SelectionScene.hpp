#pragma once
#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class GameManager;

// Scene 1, "1.Selection": the six dish buttons jump into place, a tick shows on each dish
// finished before, a dish button starts its dish, the recipe-book button leaves through
// the loading overlay.
class SelectionScene : public Component {
public:
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    std::vector<Ref<Object>> TickSigns;
    std::vector<Ref<Object>> Loadscenssss;

    // By selector 1..6: the dish's flag in GameManager and the build index of its first scene.
    struct Dish {
        bool GameManager::*flag;
        int firstScene;
    };
    static const std::array<Dish, 6>& dishes();
    static constexpr std::size_t kDishes = 6;
    static constexpr int kRecipeBookNumber = 5;  // LoadingScene.SceneNumber of the recipe book

    void awake() override;
    void update() override;

    void Btns(int Select);
    void RecipeBtn();

private:
    Routine intro();
};

}  // namespace khana
