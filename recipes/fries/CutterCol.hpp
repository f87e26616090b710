#pragma once
#include <vector>

#include "platform/core/field_codec.hpp"
#include "toolkit/Receiver.hpp"

namespace khana {

// The fries cutter: a receiver whose rows (scene data, one per potato) cut the potato that is
// pushed into it. Each pass copies one of `Friess` and one of `Friess1` and shows the next of
// `PotatoShapes`; the eighth pass of a potato removes it and brings the second potato, or,
// for the second, ends the scene. `A` counts the passes of the potato on the board.
class CutterCol : public Receiver {
public:
    std::vector<Ref<Object>> Friess, Friess1;  // the pieces copied at each cut (hidden templates)
    std::vector<SpriteName> PotatoShapes;      // [1]..[7]: the potato after each cut
    int A = 0;
};

}  // namespace khana
