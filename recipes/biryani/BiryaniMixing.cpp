/*
 * Runs the start and the exit of the masala scene. awake() clears the shared stirring flag and
 * starts opening(), which sends the containers in one by one; Next() hands over to the loading
 * overlay.
 */
#include "recipes/biryani/BiryaniMixing.hpp"

#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"

namespace khana {

void BiryaniMixing::awake() {
    StirringState::of(world()).Anim = false;
    startRoutine(opening());
}

Routine BiryaniMixing::opening() {
    for (std::size_t i = 0; i < kOpeningContainers; ++i) {
        // Each jump lasts as long as this pause, so one container lands as the next sets off.
        co_await wait(0.5);
        Vec2 at = elementOf(PSTS, i, "BiryaniMixing.PSTS");
        tween::jump(elementOf(Items, i, "BiryaniMixing.Items"), {at.x, at.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    }
}

void BiryaniMixing::Next() {
    World& w = world();
    w.destroy(w.require("Canvas1", "BiryaniMixing.Next"));
    // Set before the overlay is switched on, so the number is already in place when it appears.
    GameManager::of(world()).SceneNumber = kRiceSceneNumber;
    elementOf(Loadscenssss, 0, "BiryaniMixing.Loadscenssss").setActive(false);
    elementOf(Loadscenssss, 1, "BiryaniMixing.Loadscenssss").setActive(true);
}

}  // namespace khana
