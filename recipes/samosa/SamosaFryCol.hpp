#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The frying pan: a receiver whose rows (scene data) pour the oil and take the three samosas,
// in any order, each to its own place. A, B and C note which are in; once all three are, the
// pan's `frying` row runs (the bar fills, the samosas turn golden, the skimmer comes).
class SamosaFryCol : public Receiver {
public:
    bool A = false, B = false, C = false, D = false;  // the samosas tagged "Tag1" to "Tag4" are in the pan
    StepTable frying;                      // its row "Fry"

    // Called by each samosa's row: frying starts with the last of the three.
    void Fry();

private:
    StepCounters rowCounters_;
};

void registerSamosaFryCol();

}  // namespace khana
