#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The masala scene: brings the first six containers on stage, holds the stirring progress
// (the spoons fill BarNumber) and leaves for the rice scene through the loading overlay.
class BiryaniMixing : public Component {
public:
    std::vector<Ref<Object>> Items;  // the first six containers, off stage
    std::vector<Vec2> PSTS;          // where each lands
    float BarNumber = 0;
    std::vector<Ref<Object>> Loadscenssss;  // [0] hidden and [1], the overlay, shown on leaving

    static constexpr int kOpeningContainers = 6;
    static constexpr int kRiceSceneNumber = 0;  // the overlay's number for "3.RiceBowl"

    void awake() override;
    void Next();

private:
    Routine opening();
};

}  // namespace khana
