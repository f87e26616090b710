#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The blender jug's opening: it takes the water, then the ice, then the bowl of fruit (tagged
// "Fruits"), each by its row of scene data: the container tips over the jug, what it holds
// falls in, and the next container becomes live; after the fruit the blender button does.
class FruitMixngCol : public Receiver {};

}  // namespace khana
