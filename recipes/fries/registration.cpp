/*
 * Gives the fries classes their names in the global registry, together with the fields and
 * operations that can be reached by name. The strings have to match those used in scene data, so
 * renaming a C++ member is harmless while its string stays the same. Minimum sizes are given for
 * lists that the code reads at fixed positions.
 */
#include "recipes/fries/registration.hpp"

#include "platform/core/registry.hpp"
#include "recipes/fries/CutterCol.hpp"
#include "recipes/fries/FrieFry.hpp"
#include "recipes/fries/FriesBowl.hpp"
#include "recipes/fries/Frieswater.hpp"
#include "recipes/fries/PotatoClean.hpp"
#include "recipes/fries/Potatocol.hpp"
#include "recipes/fries/TapDown.hpp"

namespace khana {

// Tap needs two pictures because TapDown reads index 0 for closed and index 1 for open.
void registerFriesClasses() {
    Registry& r = Registry::global();
    // PotatoClean before TapDown, whose controller field refers to it.
    r.add<PotatoClean>("PotatoClean")
        .field("Tap", &PotatoClean::Tap, AtLeast{2})
        .field("hand1", &PotatoClean::hand1)
        .field("Potato", &PotatoClean::Potato)
        .field("Basket", &PotatoClean::Basket)
        .field("cleaner", &PotatoClean::cleaner)
        .field("hand2", &PotatoClean::hand2)
        .field("sink", &PotatoClean::sink)
        .op("PotatoJump", &PotatoClean::PotatoJump)
        .op("Next", &PotatoClean::Next);
    // No operation is bound: touches arrive through the onPointerDown override, and Done is called
    // directly by the tween.
    r.add<TapDown>("TapDown")
        .field("controller", &TapDown::controller)
        .field("water", &TapDown::water)
        .field("hand", &TapDown::hand)
        .field("Basket", &TapDown::Basket);
    r.add<Potatocol>("Potatocol").field("hand2", &Potatocol::hand2);
    // Only the fields CutterCol adds are listed; Receiver is named as the base.
    r.add<CutterCol>("CutterCol")
        .inherits<Receiver>()
        .field("Friess", &CutterCol::Friess)
        .field("Friess1", &CutterCol::Friess1)
        .field("PotatoShapes", &CutterCol::PotatoShapes)
        .field("A", &CutterCol::A);
    // Has no members of its own, but still needs a name so that scenes can refer to it.
    r.add<FriesBowl>("FriesBowl").inherits<Receiver>();
    // Items needs at least kStageItems entries because Next activates indexes 0 to 3. A value
    // given to PSTS doesn't last: BowlTouch overwrites it before using it.
    r.add<Frieswater>("Frieswater")
        .field("Items", &Frieswater::Items, AtLeast{Frieswater::kStageItems})
        .field("BowlNew", &Frieswater::BowlNew)
        .field("hand1", &Frieswater::hand1)
        .field("BowlPart", &Frieswater::BowlPart)
        .field("Mask1", &Frieswater::Mask1)
        .field("next1", &Frieswater::next1)
        .field("next", &Frieswater::next)
        .field("bowl", &Frieswater::bowl)
        .field("PSTS", &Frieswater::PSTS)
        .op("Next", &Frieswater::Next)
        .op("BowlTouch", &Frieswater::BowlTouch)
        .op("Next1", &Frieswater::Next1);
    r.add<FrieFry>("FrieFry")
        .field("FriesFry", &FrieFry::FriesFry)
        .field("BarNumber", &FrieFry::BarNumber)
        .op("Next", &FrieFry::Next);
}

// Passes the function itself, so nothing is bound until the module's user calls it.
Module friesModule() { return {"recipes/fries", registerFriesClasses, nullptr}; }

}  // namespace khana
