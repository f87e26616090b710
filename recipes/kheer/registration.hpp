#pragma once

namespace khana {

// Binds the kheer classes (KheerCol, KherrMixing, KheerDeco) in the registry.
void registerKheerClasses();

}  // namespace khana
