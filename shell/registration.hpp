#pragma once

namespace khana {

// Binds the shell's component classes (menu, selection, loading overlay, ads facade and the
// small scene helpers) in the registry.
void registerShellClasses();

}  // namespace khana
