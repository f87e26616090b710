#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

// Places the active children of its object (UI elements) in columns, top to bottom and
// then across: the first at `origin`, each next one `step.y` lower, a new column every
// `rows` children, `step.x` to the right. Hidden children take no place, so the list of
// favourites closes up.
class GridLayout : public Component {
public:
    int rows = 10;
    Vec2 origin{};  // anchored position of the first child
    Vec2 step{300, 50};

    void awake() override { apply(); }
    void update() override { apply(); }
    void apply();
};

}  // namespace khana
