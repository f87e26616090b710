#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the samosa classes (the filling, dough, folding and frying scenes) in the registry.
void registerSamosaClasses();
// The samosa module: its classes.
Module samosaModule();

}  // namespace khana
