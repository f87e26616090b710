#include "recipes/fries/FrieFry.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"

namespace khana {

void FrieFry::Next() { world().loadScene(kResultsScene); }

void registerFrieFry() {
    Registry::global()
        .add<FrieFry>("FrieFry")
        .field("FriesFry", &FrieFry::FriesFry)
        .field("BarNumber", &FrieFry::BarNumber)
        .op("Next", &FrieFry::Next);
}

}  // namespace khana
