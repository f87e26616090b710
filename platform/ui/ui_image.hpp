#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// Placement of a UI element inside its canvas, in canvas pixels (the canvas is 1280 x 720,
// y up from the anchor). anchor 0..1 across the parent rect; pivot 0..1 inside the element.
class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// A UI picture; fillAmount 0..1 shows that share of it (a horizontal fill from the left).
class UIImage : public Component {
public:
    SpriteName sprite;
    Color color{};
    float fillAmount = 1;
    // 0 simple, 1 filled horizontally, 2 filled vertically, 3 radial.
    int fillMethod = 0;
    // Drawn turned left for right when the game's language reads right to left: an arrow that
    // points the way a reader goes (the next page), not one that points a way in the picture.
    bool flipRightToLeft = false;

    void setFill(float f) { fillAmount = f < 0 ? 0 : f > 1 ? 1 : f; }
};

}  // namespace khana
