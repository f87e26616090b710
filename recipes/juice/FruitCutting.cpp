/*
 * Sets out the cutting scene for the fruit stored in GameManager: awake turns that number into one
 * of seven lists and activates its objects. The cutting itself is driven by the scene's rows, not
 * from here.
 */
#include "recipes/juice/FruitCutting.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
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
    // The order is the fruit numbering, so 0 gives AppleParts and 3 gives KiwiParts; reordering it
    // would bring out the wrong fruit.
    const std::vector<Ref<Object>>* parts[] = {&AppleParts, &BlueBerryParts, &GrapesParts, &KiwiParts,
                                               &MangoParts, &StrawbeeryParts, &WaterMelonParts};
    // Accepts 0 to 6; other numbers fault before the array is read.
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

}  // namespace khana
