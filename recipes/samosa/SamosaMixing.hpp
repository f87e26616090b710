#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// The samosa filling scene ("4.SamosaMixing"): clears the stirring flag for the spoon, holds
// the stirring progress and leaves for the dough scene through the loading overlay, whose
// cross-promotion view shows while the bar fills.
class SamosaMixing : public Component {
public:
    float BarNumber = 0;
    std::vector<Ref<Object>> Loadscenesss;  // [0] hidden and [1], the overlay, shown on leaving

    static constexpr int kDoughSceneNumber = 1;  // the overlay's number for "5.SamosaDough"

    void awake() override;
    void Next();
};

}  // namespace khana
