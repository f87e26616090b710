#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The skimmer: a receiver that answers every touch with a soft click and lifts each fried
// samosa it is swept over (its rows, scene data). A, B and C note which it holds; with the
// third the `serving` row runs (the plate comes and the samosas are served).
class SamosaCol : public Receiver {
public:
    bool A = false, B = false, C = false, D = false;  // the samosas tagged "Tag1" to "Tag4" are on the skimmer
    StepTable serving;                     // its row "Serve"
    Ref<Object> ContactSound;              // "click_5"

    void onTriggerEnter(Collider& other) override;
    // Called by each samosa's row: serving starts with the last of the three.
    void Serve();

private:
    StepCounters rowCounters_;
};

void registerSamosaCol();

}  // namespace khana
