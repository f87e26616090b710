#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "toolkit/steps/Step.hpp"

namespace khana {

// On a dough sheet, switched on once the sheet is full: two taps fold it into a samosa. The
// first hides the filling under half the sheet, the second closes it, makes the spoon ready
// for the next sheet and runs the sheet's `folded` row (scene data: where the samosa goes in
// the row at the top, and which sheet slides in next, or how the scene ends).
class DoughChange : public Component {
public:
    std::vector<SpriteName> Samosas;  // [0] half folded, [1] folded
    int A = 0;                        // folding taps on this sheet
    StepTable folded;                 // its row "Folded"
    Ref<Object> spoon, hand, hand2, FoldSound;

    void onPointerDown() override;
};

}  // namespace khana
