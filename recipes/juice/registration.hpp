#pragma once

namespace khana {

// Binds the fruit juice classes in the registry.
void registerJuiceClasses();

}  // namespace khana
