#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "toolkit/Receiver.hpp"

namespace khana {

// The mixing bowl of the filling scene: a receiver whose chain table (scene data) pours the
// eight containers in one after another. Each row ends by releasing the next container; the
// cumin's row brings the four late ones on stage and the mint's row brings the spoon.
class SamosaBowl : public Receiver {
public:
    std::vector<Ref<Object>> Items;        // the eight layers inside the bowl, in chain order
    std::vector<Ref<Object>> RemainItems;  // the four containers that come in after the cumin
    std::vector<Vec2> PSTS;                // their places on the table
    // The containers, the praise group and the spoon, as the chain reaches them.
    Ref<Object> AnardanaBowl, OnionBowl, Sounds, CuminBowl, GreenChili, RedChili, Salt, MintLeave, SpoonSamosa;
};

}  // namespace khana
