/*
 * Starts the one-second tween that brings the object "next" to x.
 */
#include "toolkit/NextArrow.hpp"

#include "platform/core/world.hpp"

namespace khana {

Tween slideInNext(World& world, float x) {
    return tween::moveX(world.require("next", "the next arrow"), x, 1).ease(Ease::InOutBack);
}

}  // namespace khana
