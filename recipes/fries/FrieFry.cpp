/*
 * Leaves the frying scene by loading the results scene by its fixed index.
 */
#include "recipes/fries/FrieFry.hpp"

#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"

namespace khana {

void FrieFry::Next() { world().loadScene(kResultsScene); }

}  // namespace khana
