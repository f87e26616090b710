#pragma once

namespace khana {

// Binds the toolkit's component classes (Drag, ActionButton) in the registry.
void registerToolkitClasses();

}  // namespace khana
