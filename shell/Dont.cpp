/*
 * Marks its object on awake so that scene loads keep it.
 */
#include "shell/Dont.hpp"

#include "platform/core/world.hpp"

namespace khana {

void Dont::awake() { world().markDontDestroyOnLoad(object()); }

}  // namespace khana
