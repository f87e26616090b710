#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the animator.
void registerAnimClasses();
// The animation module: its class, and the system that plays the clips.
Module animModule();

}  // namespace khana
