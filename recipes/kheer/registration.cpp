/*
 * Gathers the register functions of the three kheer classes behind one call.
 */
#include "recipes/kheer/registration.hpp"

#include "recipes/kheer/KheerCol.hpp"
#include "recipes/kheer/KheerDeco.hpp"
#include "recipes/kheer/KherrMixing.hpp"

namespace khana {

void registerKheerClasses() {
    registerKheerCol();
    registerKherrMixing();
    registerKheerDeco();
}

}  // namespace khana
