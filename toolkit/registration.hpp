#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the toolkit's component classes in the registry, and only the toolkit's.
void registerToolkitClasses();
// The toolkit module: its classes, the hint hand and the keyboard's focus ring, and what scripts
// read of them (`hint on "NAME"`, where the ring is).
Module toolkitModule();

}  // namespace khana
