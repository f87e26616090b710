#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// The washing scene: shows the chosen fruit under its dust; "next" goes on to the cutting.
class FruitCleaning : public Component {
public:
    std::vector<SpriteName> Fruits;  // each fruit clean, in fruit order
    std::vector<SpriteName> Dust;    // the dust on each, in fruit order

    void awake() override;
    void Next();
};

}  // namespace khana
