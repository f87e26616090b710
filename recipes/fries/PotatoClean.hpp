#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The washing scene: the tap fills the sink and the basket brings the potato (TapDown); a tap
// on the potato drops it into the water, sends the basket away and brings the brush;
// scrubbing (Potatocol) makes it clean, and "next" goes on to the cutting scene.
class PotatoClean : public Component {
public:
    std::vector<SpriteName> Tap;  // [0] the tap closed, [1] open
    // Set in the scene: the potato's hint, the potato, the basket that brings it, the brush,
    // the brush's hint, and the sink ("water-tap") the potato drops into.
    Ref<Object> hand1, Potato, Basket, cleaner, hand2, sink;

    static constexpr float kBasketGoneX = 7.39f;

    Routine PotatoJump();
    void Next();
};

}  // namespace khana
