/*
 * Binds the bowl's lists, positions and single objects to field names in the registry, on top of
 * the Receiver base.
 */
#include "recipes/samosa/SamosaBowl.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerSamosaBowl() {
    // Each string is the key under which the member is bound, so renaming a member must leave its
    // string alone.
    Registry::global()
        .add<SamosaBowl>("SamosaBowl")
        .inherits<Receiver>()
        .field("Items", &SamosaBowl::Items)
        .field("RemainItems", &SamosaBowl::RemainItems)
        .field("PSTS", &SamosaBowl::PSTS)
        .field("AnardanaBowl", &SamosaBowl::AnardanaBowl)
        .field("OnionBowl", &SamosaBowl::OnionBowl)
        .field("Sounds", &SamosaBowl::Sounds)
        .field("CuminBowl", &SamosaBowl::CuminBowl)
        .field("GreenChili", &SamosaBowl::GreenChili)
        .field("RedChili", &SamosaBowl::RedChili)
        .field("Salt", &SamosaBowl::Salt)
        .field("MintLeave", &SamosaBowl::MintLeave)
        .field("SpoonSamosa", &SamosaBowl::SpoonSamosa);
}

}  // namespace khana
