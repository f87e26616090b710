/*
 * Gathers the registration of the four dates classes in one call, so that callers need only this
 * header.
 */
#include "recipes/dates/registration.hpp"

#include "recipes/dates/BasketCol.hpp"
#include "recipes/dates/DatesDestroy.hpp"
#include "recipes/dates/DatesScene.hpp"
#include "recipes/dates/TimeScript.hpp"

namespace khana {

void registerDatesClasses() {
    registerDatesScene();
    registerBasketCol();
    registerDatesDestroy();
    registerTimeScript();
}

}  // namespace khana
