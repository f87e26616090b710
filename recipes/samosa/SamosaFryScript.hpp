#pragma once
#include "platform/core/component.hpp"

namespace khana {

// The frying scene: holds the frying progress that the pan fills and opens the results.
class SamosaFryScript : public Component {
public:
    float BarNumber = 0;

    static constexpr int kResultsScene = 19;

    void Next();
};

}  // namespace khana
