/*
 * Binds the cutter's own lists and pass counter on top of Receiver, from which it inherits its
 * contact handling.
 */
#include "recipes/fries/CutterCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerCutterCol() {
    Registry::global()
        .add<CutterCol>("CutterCol")
        .inherits<Receiver>()
        .field("Friess", &CutterCol::Friess)
        .field("Friess1", &CutterCol::Friess1)
        .field("PotatoShapes", &CutterCol::PotatoShapes)
        .field("A", &CutterCol::A);
}

}  // namespace khana
