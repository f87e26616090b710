#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "toolkit/Receiver.hpp"

namespace khana {

// The biryani pot, in the masala scene and in the rice scene: a receiver whose chain table
// (scene data) pours each container in by its row; the rows end by releasing or bringing on
// stage the next container, so the ingredients go in one fixed order.
class BowlCol : public Receiver {
public:
    std::vector<Ref<Object>> Items;    // the layers inside the pot (masala scene), by index
    std::vector<Vec2> SaltPSt;         // the salt shake: [0] down, [1] up
    std::vector<Ref<Object>> ReItems;  // the four late bowls, brought in by the second stirring
    std::vector<Vec2> PSTS;            // their places
};

}  // namespace khana
