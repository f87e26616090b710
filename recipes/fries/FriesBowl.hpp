#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// The fries' receiver: on the soaking bowl (water, then salt), on the frying pan (oil, then
// the bowl of fries, fried while the bar fills) and on the fries in the oil (the skimmer lifts
// them onto the plate). What each contact does is its row in the scene; the rows name the
// scene's objects themselves.
class FriesBowl : public Receiver {};

}  // namespace khana
