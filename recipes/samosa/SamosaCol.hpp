#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The skimmer: a receiver that answers every touch with a soft click and lifts each fried
// samosa it is swept over (its rows, scene data). A to D note which it holds; each samosa's row
// calls Serve, the op row of `serving`, which goes on only once all four are on (the plate
// comes and the samosas are served).
class SamosaCol : public Receiver {
public:
    bool A = false, B = false, C = false, D = false;  // the samosas tagged "Tag1" to "Tag4" are on the skimmer
    StepTable serving;                     // its row "Serve"
    Ref<Object> ContactSound;              // "click_5"

    void onTriggerEnter(Collider& other) override;};

}  // namespace khana
