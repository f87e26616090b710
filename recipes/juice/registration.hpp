#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the fruit juice classes in the registry.
void registerJuiceClasses();
// The juice module: its classes.
Module juiceModule();

}  // namespace khana
