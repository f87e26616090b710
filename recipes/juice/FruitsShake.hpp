#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The blending scene: brings out the bowl of the chosen fruit; once water, ice and fruit are
// in the jug (FruitMixngCol), one press of the blender button shakes the jug, fills it with
// the fruit's juice and slides "next" in for the results.
class FruitsShake : public Component {
public:
    std::vector<SpriteName> Btns;         // the button "BtnMixer": [0] while blending, [1] after
    Ref<Object> MixerJuice;               // the juice inside the jug, off at first
    std::vector<SpriteName> JuiceLayers;  // the juice of each fruit, in fruit order
    std::vector<Ref<Object>> FruitsBowl;  // the bowl of each fruit ("Fruit0".."Fruit6"), off at first

    static constexpr int kIceCubes = 5;
    static constexpr int kFruitPieces = 9;
    static constexpr int kResultsScene = 19;

    void awake() override;
    Routine Btn();
    void Next();
};

}  // namespace khana
