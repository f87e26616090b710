#include "shell/SelectionScene.hpp"

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/BackgroundMusic.hpp"
#include "shell/GameManager.hpp"
#include "shell/LoadingScene.hpp"
#include "shell/SceneFields.hpp"

namespace khana {

const std::array<SelectionScene::Dish, 6>& SelectionScene::dishes() {
    // Selector order; the tick keys "T1".."T6" follow it.
    static const std::array<Dish, 6> table{{
        {&GameManager::Baryani, 2},
        {&GameManager::Datess, 18},
        {&GameManager::Friesss, 8},
        {&GameManager::Juice, 14},
        {&GameManager::Kheeeer, 12},
        {&GameManager::Samosaaa, 4},
    }};
    return table;
}

void SelectionScene::awake() {
    AudioSource& music = backgroundMusic(world(), "SelectionScene");
    music.volume = 0.2f;
    // A dish left with the back key while its loading overlay was up comes back here with the
    // music still paused by the overlay.
    if (music.isPaused()) music.unPause();
    GameManager::Instance().clearDishFlags();
    // The key is appended, not "T" + std::to_string(k): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
    for (std::size_t k = 1; k <= kDishes; ++k)
        if (storedInt(world(), std::string("T").append(std::to_string(k))) == 1) elementOf(TickSigns, k - 1, "SelectionScene.TickSigns").setActive(true);
    startRoutine(intro());
}

Routine SelectionScene::intro() {
    for (std::size_t i = 0; i < kDishes; ++i) {
        Vec2 to = elementOf(PSTS, i, "SelectionScene.PSTS");
        tween::jump(elementOf(Items, i, "SelectionScene.Items"), {to.x, to.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
        co_await wait(0.5);
    }
}

void SelectionScene::update() { BackKey::leaveTo(world(), BackKey::kMainMenu, true); }

void SelectionScene::Btns(int Select) {
    if (Select < 1 || Select > static_cast<int>(kDishes)) return;
    const Dish& dish = dishes()[static_cast<std::size_t>(Select - 1)];
    GameManager::Instance().*dish.flag = true;
    world().loadScene(dish.firstScene);
}

void SelectionScene::RecipeBtn() {
    LoadingScene::SceneNumber = kRecipeBookNumber;
    elementOf(Loadscenssss, 0, "SelectionScene.Loadscenssss").setActive(false);
    elementOf(Loadscenssss, 2, "SelectionScene.Loadscenssss").setActive(false);
    elementOf(Loadscenssss, 1, "SelectionScene.Loadscenssss").setActive(true);
}

}  // namespace khana
