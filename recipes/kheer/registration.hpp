#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the kheer classes (KheerCol, KherrMixing, KheerDeco) in the registry.
void registerKheerClasses();
// The kheer module: its classes.
Module kheerModule();

}  // namespace khana
