#include "recipes/juice/FruitCutting.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FruitCutting";
}  // namespace

const std::vector<Ref<Object>>& FruitCutting::partsOf(int fruit) const {
    const std::vector<Ref<Object>>* parts[] = {&AppleParts, &BlueBerryParts, &GrapesParts, &KiwiParts,
                                               &MangoParts, &StrawbeeryParts, &WaterMelonParts};
    if (fruit < 0 || fruit >= static_cast<int>(std::size(parts))) throw SceneFault("FruitCutting: no fruit " + std::to_string(fruit));
    return *parts[fruit];
}

void FruitCutting::awake() {
    int fruit = GameManager::of(world()).Fruitsnumber;
    if (fruit == 0) Log::info(std::to_string(fruit));
    const auto& parts = partsOf(fruit);
    for (std::size_t i = 0; i < parts.size(); ++i) elementOf(parts, i, "FruitCutting parts").setActive(true);
}

void FruitCutting::CuttingSound() { partOf<AudioSource>(world(), "CutSound", kWho).play(); }

void FruitCutting::Next() {
    GameManager::of(world()).SceneNumber = kMixingSceneNumber;
    elementOf(Loadsceneseees, 0, "FruitCutting.Loadsceneseees").setActive(false);
    elementOf(Loadsceneseees, 1, "FruitCutting.Loadsceneseees").setActive(true);
}

void registerFruitCutting() {
    Registry::global()
        .add<FruitCutting>("FruitCutting")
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
        .field("Loadsceneseees", &FruitCutting::Loadsceneseees, AtLeast{2})
        .op("CuttingSound", &FruitCutting::CuttingSound)
        .op("Next", &FruitCutting::Next);
}

}  // namespace khana
