#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

// Shows a window (the viewport) onto a larger content element and slides the content by
// normalized positions: horizontal 0 shows the content's left edge, 1 its right edge;
// vertical 0 its bottom, 1 its top. The content is a UI element (with a RectTransform)
// inside the canvas; drawing clips it to the viewport. A pointer dragged across the
// viewport scrolls it.
class ScrollView : public Component {
public:
    Ref<Object> content;
    bool horizontal = true;
    bool vertical = true;
    float horizontalNormalizedPosition = 0;
    float verticalNormalizedPosition = 1;
    // Canvas pixels; (0, 0) means the scroll view's own rectangle is the viewport.
    Vec2 viewportSize{};

    void setHorizontalNormalizedPosition(float p);
    void setVerticalNormalizedPosition(float p);
    // The visible window, in canvas pixels (y up).
    UiRect viewportRect() const;
    // Moves the content by a pointer movement of `canvasDelta` pixels, as a drag does.
    void scrollBy(Vec2 canvasDelta);
    // Places the content for the current positions (also done every frame).
    void apply();

    void awake() override { apply(); }
    void update() override { apply(); }
};

}  // namespace khana
