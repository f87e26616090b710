#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// The kheer cooking scene: moves from the soaking bowl to the pot with the first arrow,
// holds the stirring progress (the kheer spoon fills BarNumber) and leaves for the
// decorating scene through the loading overlay with the second arrow.
class KherrMixing : public Component {
public:
    std::vector<Ref<Object>> Items;         // [0] and [1]: what the pot stage shows, inactive until Next
    float BarNumber = 0;
    std::vector<Ref<Object>> Loadsceeenee;  // [0] hidden and [1], the overlay, shown on leaving
    Ref<Object> next;                       // the first arrow, gone once tapped
    Ref<Object> bowl;                       // the soaking bowl, gone with the first arrow

    static constexpr int kDecoratingSceneNumber = 3;  // the overlay's number for "12.KheerDecorating"
    static constexpr double kArrowGoesAfter = 0.1;

    void awake() override;
    void Next();
    void Next1();
};

}  // namespace khana
