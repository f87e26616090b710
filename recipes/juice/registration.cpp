#include "recipes/juice/registration.hpp"

#include "recipes/juice/FruitCleaning.hpp"
#include "recipes/juice/FruitCol.hpp"
#include "recipes/juice/FruitSelection.hpp"

namespace khana {

void registerJuiceClasses() {
    registerFruitSelection();
    registerFruitCleaning();
    registerFruitCol();
}

}  // namespace khana
