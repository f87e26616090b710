#include "recipes/samosa/SamosaMixing.hpp"

#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"

namespace khana {

void SamosaMixing::awake() { StirringState::of(world()).Anim = false; }

// The filling scene is the one dish scene whose back key also puts the clock back to normal.

void SamosaMixing::Next() {
    World& w = world();
    w.destroy(w.require("Canvas1", "SamosaMixing.Next"));
    GameManager::of(world()).SceneNumber = kDoughSceneNumber;
    elementOf(Loadscenesss, 0, "SamosaMixing.Loadscenesss").setActive(false);
    elementOf(Loadscenesss, 1, "SamosaMixing.Loadscenesss").setActive(true);
}

}  // namespace khana
