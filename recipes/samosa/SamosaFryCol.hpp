#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The frying pan: a receiver whose rows (scene data) pour the oil and take the four samosas,
// in any order, each to its own place. A to D note which are in; each samosa's row calls Fry,
// the op row of `frying`, which goes on only once all four are in (the bar fills, the samosas
// turn golden, the skimmer comes).
class SamosaFryCol : public Receiver {
public:
    bool A = false, B = false, C = false, D = false;  // the samosas tagged "Tag1" to "Tag4" are in the pan
    StepTable frying;                      // its row "Fry"
};

}  // namespace khana
