#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// A smaller page stack: its children, one shown at a time, and the rate link; no
// favourites. The book uses it for the cards of its help panel.
class managerpractice : public Component {
public:
    std::vector<Ref<Object>> list;  // its children, collected at creation
    int index = 0;

    void awake() override;
    void RecipeButton(int Btn);
    void RateUsLink();
};

}  // namespace khana
