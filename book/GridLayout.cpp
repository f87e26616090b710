/*
 * Recomputes the children's anchored positions at creation and on every update, so switching a
 * child on or off closes or opens its place without an explicit call.
 */
#include "book/GridLayout.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

void GridLayout::apply() {
    int k = 0;
    // Keeps the division below away from zero.
    int perColumn = rows > 0 ? rows : 1;
    for (Object* child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        // With 10 rows, the 13th placed child (k = 12) goes to column 1, row 2.
        int column = k / perColumn, row = k % perColumn;
        rt->anchoredPosition = {origin.x + static_cast<float>(column) * step.x, origin.y - static_cast<float>(row) * step.y};
        ++k;
    }
}

}  // namespace khana
