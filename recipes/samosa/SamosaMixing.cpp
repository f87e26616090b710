#include "recipes/samosa/SamosaMixing.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "toolkit/StirringState.hpp"
#include "shell/SceneFields.hpp"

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

void registerSamosaMixing() {
    Registry::global()
        .add<SamosaMixing>("SamosaMixing")
        .field("BarNumber", &SamosaMixing::BarNumber)
        .field("Loadscenesss", &SamosaMixing::Loadscenesss, AtLeast{2})
        .op("Next", &SamosaMixing::Next);
}

}  // namespace khana
