/*
 * Dresses the washing scene as it awakes: the chosen fruit selects one picture from Fruits and one
 * from Dust, so both lists must keep the same fruit order. Next then loads the scene that follows
 * by index.
 */
#include "recipes/juice/FruitCleaning.hpp"

#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "recipes/juice/JuiceParts.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FruitCleaning";
}  // namespace

void FruitCleaning::awake() {
    partOf<SpriteRenderer>(world(), "Item", kWho).sprite = ofChosenFruit(world(), Fruits, "FruitCleaning.Fruits");
    partOf<SpriteRenderer>(world(), "Miti", kWho).sprite = ofChosenFruit(world(), Dust, "FruitCleaning.Dust");
}

void FruitCleaning::Next() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
