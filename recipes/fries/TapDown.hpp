#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

class PotatoClean;

// On the tap of the washing scene. The first touch opens it: the stream runs, the water in
// the sink rises for 3 s after half a second, and the tap removes itself so it answers only
// once. When the water is up (Done) the tap closes and the basket jumps in with the potato.
class TapDown : public Component {
public:
    // Set in the scene: the controller with the tap's two pictures, the water in the sink,
    // the tap's hint and the basket.
    Ref<PotatoClean> controller;
    Ref<Object> water, hand, Basket;

    void onPointerDown() override;

    // What the end of the water's rise does; it outlives the component, so it takes what it needs.
    static void Done(const Ref<Object>& tap, const Ref<Object>& basket, const SpriteName& closed);
};

}  // namespace khana
