#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds what draws: the sprite renderer, the camera, the particle system, the sprite mask.
void registerRenderClasses();
// The drawing module: its classes, and the pass that advances the particles.
Module renderModule();

}  // namespace khana
