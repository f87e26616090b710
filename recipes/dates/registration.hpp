#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the dates classes (DatesScene, BasketCol, DatesDestroy, TimeScript) in the registry.
void registerDatesClasses();
// The dates module: its classes.
Module datesModule();

}  // namespace khana
