#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "toolkit/Receiver.hpp"

namespace khana {

// What the kheer is poured into: the soaking bowl (the water), the pot (milk, rice,
// cardamom, almonds, salt) and the stirred kheer (the new spoon that plates it). Each is a
// receiver whose rows are scene data; the pot's milk row brings the four late containers of
// `Items` on stage, each to its place in `PSTS`.
class KheerCol : public Receiver {
public:
    std::vector<Ref<Object>> Items;  // the containers that come on stage after the milk
    std::vector<Vec2> PSTS;          // where each lands
};

}  // namespace khana
