#pragma once

namespace khana {

// Binds the toolkit's component classes in the registry, and only the toolkit's.
void registerToolkitClasses();

}  // namespace khana
