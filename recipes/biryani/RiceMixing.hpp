#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The rice scene: holds the rice steps' progress, answers the two lids the player taps,
// and opens the results scene.
class RiceMixing : public Component {
public:
    float BarNumber = 0;
    // Set in the scene: the two lids, the chicken masala, the pot and the tap hint.
    Ref<Object> potcap, ChickenPot, potcap1, pot, hand1;

    static constexpr int kResultsScene = 19;

    Routine Potbutton();
    Routine Potbutton1();
    void Next();
};

}  // namespace khana
