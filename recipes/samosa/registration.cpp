/*
 * Registers the components of the samosa scenes, from mixing the filling to frying, in one
 * function that the module passes on uncalled. Receiver-based classes name their base and add
 * their own counters, flags or tables; the scene controllers bind their fields and button
 * handlers. Minimum lengths are set where code reads fixed positions, so the bounds and the
 * methods must change together.
 */
#include "recipes/samosa/registration.hpp"

#include "platform/core/registry.hpp"
#include "recipes/samosa/DoughBowl.hpp"
#include "recipes/samosa/DoughChange.hpp"
#include "recipes/samosa/DoughFilling.hpp"
#include "recipes/samosa/SamosaBowl.hpp"
#include "recipes/samosa/SamosaCol.hpp"
#include "recipes/samosa/SamosaDough.hpp"
#include "recipes/samosa/SamosaFryCol.hpp"
#include "recipes/samosa/SamosaFryScript.hpp"
#include "recipes/samosa/SamosaMixing.hpp"

namespace khana {

// Registry::global() is held by reference, so every add below goes into the one shared registry.
void registerSamosaClasses() {
    Registry& r = Registry::global();
    // The object references are bound one by one, beside the three lists. None of the lists has a
    // minimum length here.
    r.add<SamosaBowl>("SamosaBowl")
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
    // Next hides entry [0] of Loadscenesss and shows [1], hence the minimum of two.
    r.add<SamosaMixing>("SamosaMixing")
        .field("BarNumber", &SamosaMixing::BarNumber)
        .field("Loadscenesss", &SamosaMixing::Loadscenesss, AtLeast{2})
        .op("Next", &SamosaMixing::Next);
    // A is bound because it is the count of spoonfuls: two of 0.5 bring it to 1. Filled is an op
    // so that a row can open the folding.
    r.add<DoughBowl>("DoughBowl")
        .inherits<Receiver>()
        .field("Items", &DoughBowl::Items)
        .field("A", &DoughBowl::A)
        .op("Filled", &DoughBowl::Filled);
    // The two opening lists share kOpeningItems with the loop in StartScene, so raising it to 5
    // would demand five containers and five places. DoughItems has no minimum, since Next walks
    // whatever length it has.
    r.add<SamosaDough>("SamosaDough")
        .field("Items", &SamosaDough::Items, AtLeast{SamosaDough::kOpeningItems})
        .field("PSTS", &SamosaDough::PSTS, AtLeast{SamosaDough::kOpeningItems})
        .field("Sounds", &SamosaDough::Sounds)
        .field("BtnNext", &SamosaDough::BtnNext)
        .field("DoughItems", &SamosaDough::DoughItems)
        .field("FlourPack", &SamosaDough::FlourPack)
        .field("floursurface", &SamosaDough::floursurface)
        .field("Knife1", &SamosaDough::Knife1)
        .field("Chakosp", &SamosaDough::Chakosp)
        .field("Dough", &SamosaDough::Dough)
        .field("BarNumber", &SamosaDough::BarNumber)
        .field("bowl", &SamosaDough::bowl)
        .field("hand", &SamosaDough::hand)
        .field("CutSound", &SamosaDough::CutSound)
        .op("Next", &SamosaDough::Next)
        .op("Ata", &SamosaDough::Ata)
        .op("Chako", &SamosaDough::Chako)
        .op("Next1", &SamosaDough::Next1);
    // Samosas needs two entries, one for each fold. The folded table is bound as a field, so each
    // sheet can carry its own row; the tap handler is an override and not an op.
    r.add<DoughChange>("DoughChange")
        .field("Samosas", &DoughChange::Samosas, AtLeast{2})
        .field("A", &DoughChange::A)
        .field("folded", &DoughChange::folded)
        .field("spoon", &DoughChange::spoon)
        .field("hand", &DoughChange::hand)
        .field("hand2", &DoughChange::hand2)
        .field("FoldSound", &DoughChange::FoldSound);
    // Sp is a routine and Next a plain method, yet both are bound in the same way.
    r.add<DoughFilling>("DoughFilling")
        .field("spoon", &DoughFilling::spoon)
        .field("hand", &DoughFilling::hand)
        .field("hand1", &DoughFilling::hand1)
        .op("Sp", &DoughFilling::Sp)
        .op("Next", &DoughFilling::Next);
    // The four flags and the table are bound together because the Fry row in that table depends on
    // all four being up.
    r.add<SamosaFryCol>("SamosaFryCol")
        .inherits<Receiver>()
        .field("A", &SamosaFryCol::A)
        .field("B", &SamosaFryCol::B)
        .field("C", &SamosaFryCol::C)
        .field("D", &SamosaFryCol::D)
        .field("frying", &SamosaFryCol::frying);
    // The same pattern as the pan, with serving in place of frying, plus the sound that
    // onTriggerEnter requires.
    r.add<SamosaCol>("SamosaCol")
        .inherits<Receiver>()
        .field("A", &SamosaCol::A)
        .field("B", &SamosaCol::B)
        .field("C", &SamosaCol::C)
        .field("D", &SamosaCol::D)
        .field("serving", &SamosaCol::serving)
        .field("ContactSound", &SamosaCol::ContactSound);
    // BarNumber is bound although no method of the class reads it: the progress is filled from
    // outside.
    r.add<SamosaFryScript>("SamosaFryScript")
        .field("BarNumber", &SamosaFryScript::BarNumber)
        .op("Next", &SamosaFryScript::Next);
}

// Only the name and the binding function are given; the last slot stays null.
Module samosaModule() { return {"recipes/samosa", registerSamosaClasses, nullptr}; }

}  // namespace khana
