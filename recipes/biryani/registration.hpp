#pragma once

namespace khana {

// Binds the biryani classes (BowlCol, BiryaniMixing, RiceMixing) and the toolkit's stirring
// completion (Stopani, BaseCol) in the registry.
void registerBiryaniClasses();

}  // namespace khana
