/*
 * Gathers the recipe's three register functions, so a caller needs only one entry point.
 */
#include "recipes/biryani/registration.hpp"

#include "recipes/biryani/BiryaniMixing.hpp"
#include "recipes/biryani/BowlCol.hpp"
#include "recipes/biryani/RiceMixing.hpp"

namespace khana {

void registerBiryaniClasses() {
    registerBowlCol();
    registerBiryaniMixing();
    registerRiceMixing();
}

}  // namespace khana
