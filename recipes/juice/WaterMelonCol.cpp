/*
 * Registers WaterMelonCol by name on top of Receiver, with no fields added.
 */
#include "recipes/juice/WaterMelonCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerWaterMelonCol() { Registry::global().add<WaterMelonCol>("WaterMelonCol").inherits<Receiver>(); }

}  // namespace khana
