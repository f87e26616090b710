/*
 * Makes the biryani components known to the registry by name, with their fields as data and their
 * ops as calls. The strings are separate from the C++ names, so renaming a member need not change
 * what scene data refers to.
 */
#include "recipes/biryani/registration.hpp"

#include "platform/core/registry.hpp"
#include "recipes/biryani/BiryaniMixing.hpp"
#include "recipes/biryani/BowlCol.hpp"
#include "recipes/biryani/RiceMixing.hpp"

namespace khana {

void registerBiryaniClasses() {
    Registry& r = Registry::global();
    r.add<BowlCol>("BowlCol")
        .inherits<Receiver>()
        .field("Items", &BowlCol::Items)
        .field("SaltPSt", &BowlCol::SaltPSt)
        .field("ReItems", &BowlCol::ReItems)
        .field("PSTS", &BowlCol::PSTS);
    // The least lengths follow the indexes used: opening() reads 0 to 5 of Items and PSTS, and
    // Next() reads 0 and 1 of Loadscenssss.
    r.add<BiryaniMixing>("BiryaniMixing")
        .field("Items", &BiryaniMixing::Items, AtLeast{BiryaniMixing::kOpeningContainers})
        .field("PSTS", &BiryaniMixing::PSTS, AtLeast{BiryaniMixing::kOpeningContainers})
        .field("BarNumber", &BiryaniMixing::BarNumber)
        .field("Loadscenssss", &BiryaniMixing::Loadscenssss, AtLeast{2})
        .op("Next", &BiryaniMixing::Next);
    // Potbutton and Potbutton1 are routines that go on over several frames, while Next finishes
    // within its call; all are bound the same way.
    r.add<RiceMixing>("RiceMixing")
        .field("BarNumber", &RiceMixing::BarNumber)
        .field("potcap", &RiceMixing::potcap)
        .field("ChickenPot", &RiceMixing::ChickenPot)
        .field("potcap1", &RiceMixing::potcap1)
        .field("pot", &RiceMixing::pot)
        .field("hand1", &RiceMixing::hand1)
        .op("Potbutton", &RiceMixing::Potbutton)
        .op("Potbutton1", &RiceMixing::Potbutton1)
        .op("Next", &RiceMixing::Next);
}

Module biryaniModule() { return {"recipes/biryani", registerBiryaniClasses, nullptr}; }

}  // namespace khana
