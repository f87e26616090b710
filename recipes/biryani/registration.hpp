#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the biryani classes (BowlCol, BiryaniMixing, RiceMixing) in the registry.
void registerBiryaniClasses();
// The biryani module: its classes.
Module biryaniModule();

}  // namespace khana
