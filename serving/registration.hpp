#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The results and eating scenes' classes: FinalScene, Eating, EatScript, Pipedown.
void registerServingClasses();
// The serving module: its classes.
Module servingModule();

}  // namespace khana
