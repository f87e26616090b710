#pragma once

namespace khana {

// Binds the dates classes (DatesScene, BasketCol, DatesDestroy, TimeScript) in the registry.
void registerDatesClasses();

}  // namespace khana
