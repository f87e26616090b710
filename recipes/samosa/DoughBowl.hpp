#pragma once
#include <vector>

#include "toolkit/Receiver.hpp"

namespace khana {

// The dough bowl of the dough scene, and each dough sheet of the filling scene: a receiver
// whose rows (scene data) pour water, flour, oil and salt into the bowl, or put a spoonful of
// filling on the sheet. A sheet counts its spoonfuls in A (half a sheet each); the second one
// makes it ready to fold.
class DoughBowl : public Receiver {
public:
    std::vector<Ref<Object>> Items;  // the bowl's four layers: water, flour, oil, salt
    float A = 0;                     // spoonfuls on a sheet, 0.5 each; full at 1

    // The sheet is full: the folding taps may begin.
    void Filled();
};

}  // namespace khana
