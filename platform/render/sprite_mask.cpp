/*
 * Accepts a renderer by its mask interaction and sorting order: back 2 and front 5 admit orders 3
 * to 5.
 */
#include "platform/render/sprite_mask.hpp"

#include "platform/render/sprite_renderer.hpp"

namespace khana {

bool SpriteMask::affects(const SpriteRenderer& r) const {
    if (r.maskInteraction == 0) return false;
    return !isCustomRange || (r.sortingOrder > backSortingOrder && r.sortingOrder <= frontSortingOrder);
}

}  // namespace khana
