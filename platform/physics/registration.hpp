#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the colliders and the rigidbody.
void registerPhysicsClasses();
// The physics module: its classes, and the physics system (contacts come first in a frame).
Module physicsModule();

}  // namespace khana
