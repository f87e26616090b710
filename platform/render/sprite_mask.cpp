/*
 * Decides whether a mask acts on a given sprite renderer, and registers the mask's fields by name.
 */
#include "platform/render/sprite_mask.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

bool SpriteMask::affects(const SpriteRenderer& r) const {
    if (r.maskInteraction == 0) return false;
    // With back 2 and front 5 this admits orders 3, 4 and 5, so adjoining ranges share none.
    return !isCustomRange || (r.sortingOrder > backSortingOrder && r.sortingOrder <= frontSortingOrder);
}

void registerMaskClasses() {
    Registry::global()
        .add<SpriteMask>("SpriteMask")
        .field("sprite", &SpriteMask::sprite)
        .field("isCustomRange", &SpriteMask::isCustomRange)
        .field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace khana
