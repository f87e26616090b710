/*
 * Registers the pot with its four scene-data lists, on top of what it takes over from Receiver.
 */
#include "recipes/biryani/BowlCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerBowlCol() {
    Registry::global()
        .add<BowlCol>("BowlCol")
        .inherits<Receiver>()
        .field("Items", &BowlCol::Items)
        .field("SaltPSt", &BowlCol::SaltPSt)
        .field("ReItems", &BowlCol::ReItems)
        .field("PSTS", &BowlCol::PSTS);
}

}  // namespace khana
