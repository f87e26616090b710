#pragma once

namespace khana {

// Binds the biryani classes (BowlCol, BiryaniMixing, RiceMixing) in the registry.
void registerBiryaniClasses();

}  // namespace khana
