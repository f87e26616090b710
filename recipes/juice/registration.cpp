#include "recipes/juice/registration.hpp"

#include "recipes/juice/FruitSelection.hpp"

namespace khana {

void registerJuiceClasses() {
    registerFruitSelection();
}

}  // namespace khana
