#include "recipes/samosa/DoughBowl.hpp"

#include "platform/core/registry.hpp"
#include "shell/GameManager.hpp"

namespace khana {

void DoughBowl::Filled() { GameManager::of(world()).Dough = true; }

void registerDoughBowl() {
    Registry::global()
        .add<DoughBowl>("DoughBowl")
        .inherits<Receiver>()
        .field("Items", &DoughBowl::Items)
        .field("A", &DoughBowl::A)
        .op("Filled", &DoughBowl::Filled);
}

}  // namespace khana
