#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// The cutting scene: the potatoes are cut by the cutter's rows (CutterCol); "next" leaves
// through the loading overlay for the soaking scene "10.FryFries".
class FriesCutting : public Component {
public:
    std::vector<Ref<Object>> Loadsceneees;  // [0] hidden and [1], the overlay, shown on leaving

    static constexpr int kFryFriesSceneNumber = 2;  // the overlay's number for "10.FryFries"

    void Next();
};

}  // namespace khana
