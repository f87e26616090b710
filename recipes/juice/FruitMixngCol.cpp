/*
 * Registers FruitMixngCol by name on top of Receiver, with no fields added.
 */
#include "recipes/juice/FruitMixngCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerFruitMixngCol() { Registry::global().add<FruitMixngCol>("FruitMixngCol").inherits<Receiver>(); }

}  // namespace khana
