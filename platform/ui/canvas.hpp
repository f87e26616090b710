#pragma once
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

// A screen-space UI root. Its elements are placed in canvas pixels of the 1280 x 720 game
// view, y up from the bottom-left corner, and drawn over the world: canvases by sortingOrder
// (higher in front), elements of one canvas in scene order. A canvas inside another one is a
// layer of its own, always covering the whole view.
class Canvas : public Component {
public:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;
    int sortingOrder = 0;
};

// Lays its object's children out mirrored across the object's middle when the game's language
// reads right to left: what stands on the left stands on the right, in the same order from the
// side a reader starts at (a page's picture beside its text, a list's columns, tabs, the turn
// of a page). The pictures themselves are not turned (see UIImage::flipRightToLeft). One with
// `keep` set under a mirrored one keeps its object and everything in it where the data puts
// them (a back button, a picture that means a direction). A Canvas inside is a layer of its own
// and is not mirrored by one outside it.
class RightToLeftMirror : public Component {
public:
    bool keep = false;
};

// An axis-aligned rectangle: x, y is its lowest corner in the space it is given in.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const;
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// The canvas an element belongs to: a Canvas on the object or its nearest ancestor.
Canvas* canvasOf(const Object& o);
// The element's rectangle in canvas pixels (y up), from the RectTransforms between it and its
// canvas: anchor across the parent's rectangle, anchoredPosition from there, size and pivot,
// each scaled by the objects' local scales. An object without a RectTransform takes its
// parent's rectangle; a Canvas is the whole view.
UiRect canvasRect(const Object& o);
// The same rectangle in game-view pixels (y down), as pointers and drawing use them.
UiRect screenRect(const Object& o);
Vec2 canvasToScreen(Vec2 canvasPoint);
Vec2 screenToCanvas(Vec2 screenPoint);
// Where a pointer would press the element: its centre in game-view pixels, or nothing when
// the object is not inside a canvas.
std::optional<Vec2> uiScreenPoint(const Object& o);

}  // namespace khana
