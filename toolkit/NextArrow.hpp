#pragma once
#include "platform/tween/tween.hpp"

namespace khana {

class World;

// The "next" arrow of a dish scene waits off stage to the right; sliding it in moves it to
// x over one second with an in-out back ease (3.9 sits inside the right edge; the fries
// soaking scene stops at 3.67).
inline constexpr float kNextArrowX = 3.9f;
Tween slideInNext(World& world, float x = kNextArrowX);

}  // namespace khana
