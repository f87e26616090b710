/*
 * Leaves the cutting scene through the overlay: the destination number is stored in GameManager
 * before the overlay is activated, so it is in place once that object starts running.
 */
#include "recipes/fries/FriesCutting.hpp"

#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"

namespace khana {

void FriesCutting::Next() {
    GameManager::of(world()).SceneNumber = kFryFriesSceneNumber;
    elementOf(Loadsceneees, 0, "FriesCutting.Loadsceneees").setActive(false);
    elementOf(Loadsceneees, 1, "FriesCutting.Loadsceneees").setActive(true);
}

}  // namespace khana
