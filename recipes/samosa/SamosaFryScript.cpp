#include "recipes/samosa/SamosaFryScript.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"

namespace khana {

void SamosaFryScript::Next() { world().loadScene(kResultsScene); }

void registerSamosaFryScript() {
    Registry::global()
        .add<SamosaFryScript>("SamosaFryScript")
        .field("BarNumber", &SamosaFryScript::BarNumber)
        .op("Next", &SamosaFryScript::Next);
}

}  // namespace khana
