#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the recipe book's classes (book/) in the registry.
void registerBookClasses();
// The recipe book module: its classes.
Module bookModule();

}  // namespace khana
