#include "recipes/samosa/SamosaFryCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerSamosaFryCol() {
    Registry::global()
        .add<SamosaFryCol>("SamosaFryCol")
        .inherits<Receiver>()
        .field("A", &SamosaFryCol::A)
        .field("B", &SamosaFryCol::B)
        .field("C", &SamosaFryCol::C)
        .field("D", &SamosaFryCol::D)
        .field("frying", &SamosaFryCol::frying);
}

}  // namespace khana
