#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

class SpriteRenderer;

// An invisible shape that clips sprites: a sprite renderer with maskInteraction 1 shows only
// where some mask covers it, one with 2 only where none does. The shape is the mask sprite's
// picture (its alpha) at the mask object's own transform, so it moves, turns and scales with
// its object. A mask acts on every sprite with a mask interaction, or, with a custom range, on
// those whose sortingOrder lies in backSortingOrder < order <= frontSortingOrder.
class SpriteMask : public Component {
public:
    SpriteName sprite;
    bool isCustomRange = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    bool affects(const SpriteRenderer& r) const;
};

}  // namespace khana
