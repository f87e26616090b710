#pragma once

namespace khana {

// Binds the kheer classes (KheerCol, KherrMixing) in the registry.
void registerKheerClasses();

}  // namespace khana
