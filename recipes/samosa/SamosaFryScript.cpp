/*
 * Next opens the results by fixed scene number, not by position after this scene.
 */
#include "recipes/samosa/SamosaFryScript.hpp"

#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"

namespace khana {

void SamosaFryScript::Next() { world().loadScene(kResultsScene); }

}  // namespace khana
