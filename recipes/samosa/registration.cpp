/*
 * Calls the register function of each samosa component, so one call from outside binds the whole
 * recipe.
 */
#include "recipes/samosa/registration.hpp"

#include "recipes/samosa/DoughBowl.hpp"
#include "recipes/samosa/DoughChange.hpp"
#include "recipes/samosa/DoughFilling.hpp"
#include "recipes/samosa/SamosaBowl.hpp"
#include "recipes/samosa/SamosaCol.hpp"
#include "recipes/samosa/SamosaDough.hpp"
#include "recipes/samosa/SamosaFryCol.hpp"
#include "recipes/samosa/SamosaFryScript.hpp"
#include "recipes/samosa/SamosaMixing.hpp"

namespace khana {

void registerSamosaClasses() {
    // A new component needs its header included above and its call added here, because its
    // register function does nothing until it is called.
    registerSamosaBowl();
    registerSamosaMixing();
    registerDoughBowl();
    registerSamosaDough();
    registerDoughChange();
    registerDoughFilling();
    registerSamosaFryCol();
    registerSamosaCol();
    registerSamosaFryScript();
}

}  // namespace khana
