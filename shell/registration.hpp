#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the shell's component classes (menu, selection, loading overlay, ads facade and the
// small scene helpers) in the registry.
void registerShellClasses();
// The shell module: its classes, and the grown-ups' stored settings applied to each world (volumes and which sounds are music or praise, the gate, fullscreen).
Module shellModule();

}  // namespace khana
