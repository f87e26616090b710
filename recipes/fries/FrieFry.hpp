#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// The frying scene: the pan's rows (FriesBowl) pour the oil, fry the fries while they raise
// BarNumber and show them fried (FriesFry); "next" opens the results scene.
class FrieFry : public Component {
public:
    SpriteName FriesFry;  // the fries in the oil once fried
    float BarNumber = 0;  // the frying, 0 to full (the bar shows it)

    static constexpr int kResultsScene = 19;

    void Next();
};

}  // namespace khana
