/*
 * Prepares the dish selection from the dish table and sends the player on to a dish or to the
 * recipe book. Waking clears the run's dish flags, shows ticks and pictures, then lets the buttons
 * jump in one after another. The table's row order ties the lists together: row k uses entry k of
 * the buttons, positions and ticks, so they must be kept in the same order.
 */
#include "shell/SelectionScene.hpp"

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackgroundMusic.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void SelectionScene::awake() {
    AudioSource& music = backgroundMusic(world(), "SelectionScene");
    music.volume = 0.2f;
    // A dish left with the back key while its loading overlay was up comes back here with the
    // music still paused by the overlay.
    if (music.isPaused()) music.unPause();
    GameManager::of(world()).clearDishFlags();
    const DishTable& table = DishTable::of(world());
    // Ticks are switched on here but not off, so the scene must place them switched off.
    for (std::size_t k = 0; k < table.size(); ++k)
        if (storedInt(world(), table.dishes()[k].tickKey) == 1) elementOf(TickSigns, k, "SelectionScene.TickSigns").setActive(true);
    showPictures();
    startRoutine(intro());
}

// Each button shows its dish's picture from the table.
void SelectionScene::showPictures() {
    const DishTable& table = DishTable::of(world());
    for (std::size_t k = 0; k < table.size(); ++k) {
        const std::string& picture = table.dishes()[k].selectionPicture;
        // A row without a picture leaves its button with the one the scene gave it.
        if (!picture.empty()) showPicture(elementOf(Items, k, "SelectionScene.Items"), picture, "SelectionScene");
    }
}

Routine SelectionScene::intro() {
    std::size_t dishes = DishTable::of(world()).size();
    // Half a second separates the starts: button 0 jumps at 0 s, button 1 at 0.5 s, button 5 at
    // 2.5 s.
    for (std::size_t i = 0; i < dishes; ++i) {
        Vec2 to = elementOf(PSTS, i, "SelectionScene.PSTS");
        tween::jump(elementOf(Items, i, "SelectionScene.Items"), {to.x, to.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
        co_await wait(0.5);
    }
}

void SelectionScene::Btns(int Select) {
    const Dish* dish = DishTable::of(world()).bySelector(Select);
    // A selector that matches no row is ignored, and the dish flags and scene stay as they are.
    if (!dish) return;
    // Set before the load, so that the dish's first scene can find out which dish is being made.
    GameManager::of(world()).setDish(dish->flag);
    world().loadScene(dish->firstScene);
}

void SelectionScene::RecipeBtn() {
    // Must be set before the overlay is shown, which takes its destination from it: 5 leads to
    // "RecipeScene".
    GameManager::of(world()).SceneNumber = kRecipeBookNumber;
    elementOf(Loadscenssss, 0, "SelectionScene.Loadscenssss").setActive(false);
    elementOf(Loadscenssss, 2, "SelectionScene.Loadscenssss").setActive(false);
    elementOf(Loadscenssss, 1, "SelectionScene.Loadscenssss").setActive(true);
}

}  // namespace khana
