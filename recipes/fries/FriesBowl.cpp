/*
 * Registers FriesBowl as a plain Receiver with no fields of its own.
 */
#include "recipes/fries/FriesBowl.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerFriesBowl() { Registry::global().add<FriesBowl>("FriesBowl").inherits<Receiver>(); }

}  // namespace khana
