/*
 * Binds the fruit juice components in the shared registry, giving each class, field and callable
 * method a text key. The module function hands out the binding function without running it, so
 * nothing is registered until that function is called. Lists with an AtLeast bound state the
 * shortest length they may have; the others carry no such bound.
 */
#include "recipes/juice/registration.hpp"

#include "platform/core/registry.hpp"
#include "recipes/juice/FruitCleaning.hpp"
#include "recipes/juice/FruitCol.hpp"
#include "recipes/juice/FruitCutting.hpp"
#include "recipes/juice/FruitMixngCol.hpp"
#include "recipes/juice/FruitSelection.hpp"
#include "recipes/juice/FruitsShake.hpp"
#include "recipes/juice/FuirtsDown.hpp"
#include "recipes/juice/WaterMelonCol.hpp"
#include "shell/GameManager.hpp"

namespace khana {

// The quoted keys are separate from the C++ names: renaming a member leaves its key as it was, and
// changing a key leaves the member alone.
void registerJuiceClasses() {
    Registry& r = Registry::global();
    // Sps must have at least kFruits entries, while Item and B carry no bound.
    r.add<FruitSelection>("FruitSelection")
        .field("Sps", &FruitSelection::Sps, AtLeast{GameManager::kFruits})
        .field("Item", &FruitSelection::Item)
        .field("B", &FruitSelection::B)
        .op("SelectBtn", &FruitSelection::SelectBtn)
        .op("Next", &FruitSelection::Next);
    // Both lists are bounded by kFruits, so raising that constant also raises the length that
    // scene data must supply.
    r.add<FruitCleaning>("FruitCleaning")
        .field("Fruits", &FruitCleaning::Fruits, AtLeast{GameManager::kFruits})
        .field("Dust", &FruitCleaning::Dust, AtLeast{GameManager::kFruits})
        .op("Next", &FruitCleaning::Next);
    // Bound by name alone, with no field, op or base.
    r.add<FruitCol>("FruitCol");
    // None of these lists has a minimum length here, so an index into one needs its own check.
    // CuttingSound is the one method bound as an op.
    r.add<FruitCutting>("FruitCutting")
        .field("AppleParts", &FruitCutting::AppleParts)
        .field("BlueBerryParts", &FruitCutting::BlueBerryParts)
        .field("GrapesParts", &FruitCutting::GrapesParts)
        .field("KiwiParts", &FruitCutting::KiwiParts)
        .field("MangoParts", &FruitCutting::MangoParts)
        .field("StrawbeeryParts", &FruitCutting::StrawbeeryParts)
        .field("WaterMelonParts", &FruitCutting::WaterMelonParts)
        .field("KNIFES", &FruitCutting::KNIFES)
        .field("Kiwiss", &FruitCutting::Kiwiss)
        .field("Mangoesss", &FruitCutting::Mangoesss)
        .field("MangosSprites", &FruitCutting::MangosSprites)
        .field("StrawShapes", &FruitCutting::StrawShapes)
        .field("PSTS", &FruitCutting::PSTS)
        .field("PSTSChako", &FruitCutting::PSTSChako)
        .field("MangoPSTS", &FruitCutting::MangoPSTS)
        .field("A", &FruitCutting::A)
        .field("B", &FruitCutting::B)
        .field("AA", &FruitCutting::AA)
        .field("BB", &FruitCutting::BB)
        .field("CC", &FruitCutting::CC)
        .field("chains", &FruitCutting::chains)
        .op("CuttingSound", &FruitCutting::CuttingSound);
    // A is bound, so scene data can set the berry to start from; the default is 0.
    r.add<FuirtsDown>("FuirtsDown").field("A", &FuirtsDown::A);
    // The class adds no members to Receiver, so naming the base is all it needs.
    r.add<WaterMelonCol>("WaterMelonCol").inherits<Receiver>();
    // Btns needs two entries whatever the fruit; the two lists bounded by kFruits grow with the
    // number of fruits.
    r.add<FruitsShake>("FruitsShake")
        .field("Btns", &FruitsShake::Btns, AtLeast{2})
        .field("MixerJuice", &FruitsShake::MixerJuice)
        .field("JuiceLayers", &FruitsShake::JuiceLayers, AtLeast{GameManager::kFruits})
        .field("FruitsBowl", &FruitsShake::FruitsBowl, AtLeast{GameManager::kFruits})
        .op("Btn", &FruitsShake::Btn)
        .op("Next", &FruitsShake::Next);
    r.add<FruitMixngCol>("FruitMixngCol").inherits<Receiver>();
}

// The last slot of the module is left null.
Module juiceModule() { return {"recipes/juice", registerJuiceClasses, nullptr}; }

}  // namespace khana
