#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The filling scene: the spoon's dip into the filling bowl, after which it can be dragged
// onto the dough sheet, and the way on to the frying scene.
class DoughFilling : public Component {
public:
    Ref<Object> spoon, hand, hand1;  // the spoon, the hint to tap it, the hint to drag it

    Routine Sp();
    void Next();
};

}  // namespace khana
