#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The soaking scene "10.FryFries": water and salt go into the soaking bowl (FriesBowl rows);
// "next" clears it away and shows the draining stage; a tap on the bowl of soaked fries tips
// the water out and brings it back; "next1" goes on to the frying scene.
class Frieswater : public Component {
public:
    std::vector<Ref<Object>> Items;  // the draining stage, shown by Next
    // Set in the scene: the bowl of soaked fries, its hint, its pour, the mask its water drains
    // by, the two arrows and the soaking bowl.
    Ref<Object> BowlNew, hand1, BowlPart, Mask1, next1, next, bowl;
    Vec2 PSTS{};  // where BowlNew stood when it was tapped

    static constexpr int kStageItems = 4;

    void Next();
    Routine BowlTouch();
    void Next1();
};

}  // namespace khana
