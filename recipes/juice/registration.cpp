/*
 * Gathers the register functions of the juice classes behind one call.
 */
#include "recipes/juice/registration.hpp"

#include "recipes/juice/FruitCleaning.hpp"
#include "recipes/juice/FruitCol.hpp"
#include "recipes/juice/FruitCutting.hpp"
#include "recipes/juice/FruitMixngCol.hpp"
#include "recipes/juice/FruitSelection.hpp"
#include "recipes/juice/FruitsShake.hpp"
#include "recipes/juice/FuirtsDown.hpp"
#include "recipes/juice/WaterMelonCol.hpp"

namespace khana {

// A new juice class needs its own call here, or this function leaves it out of the registry.
void registerJuiceClasses() {
    registerFruitSelection();
    registerFruitCleaning();
    registerFruitCol();
    registerFruitCutting();
    registerFuirtsDown();
    registerWaterMelonCol();
    registerFruitsShake();
    registerFruitMixngCol();
}

}  // namespace khana
