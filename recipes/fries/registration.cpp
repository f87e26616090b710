/*
 * Gathers the registration of the eight fries classes in one call, so that callers need only this
 * header. Only the place of PotatoClean before TapDown is a stated need of the order.
 */
#include "recipes/fries/registration.hpp"

#include "recipes/fries/CutterCol.hpp"
#include "recipes/fries/FrieFry.hpp"
#include "recipes/fries/FriesBowl.hpp"
#include "recipes/fries/FriesCutting.hpp"
#include "recipes/fries/Frieswater.hpp"
#include "recipes/fries/PotatoClean.hpp"
#include "recipes/fries/Potatocol.hpp"
#include "recipes/fries/TapDown.hpp"

namespace khana {

void registerFriesClasses() {
    // PotatoClean before TapDown, whose controller field refers to it.
    registerPotatoClean();
    registerTapDown();
    registerPotatocol();
    registerFriesCutting();
    registerCutterCol();
    registerFriesBowl();
    registerFrieswater();
    registerFrieFry();
}

}  // namespace khana
