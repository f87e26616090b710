#include "recipes/biryani/registration.hpp"

#include "recipes/biryani/BiryaniMixing.hpp"
#include "recipes/biryani/BowlCol.hpp"
#include "recipes/biryani/RiceMixing.hpp"
#include "toolkit/BaseCol.hpp"
#include "toolkit/Stopani.hpp"

namespace khana {

void registerBiryaniClasses() {
    registerStopani();
    registerBaseCol();
    registerBowlCol();
    registerBiryaniMixing();
    registerRiceMixing();
}

}  // namespace khana
