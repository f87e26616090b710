/*
 * Works out where UI elements lie by recursing up to the nearest canvas and placing each rectangle
 * inside its parent's on the way back. The rest converts between y-up canvas and y-down screen
 * pixels.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

bool UiRect::contains(Vec2 p) const {
    // A negative scale gives a negative w or h, so the edges are sorted first.
    float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

Canvas* canvasOf(const Object& o) { return o.getComponentInParent<Canvas>(); }

namespace {

struct Frame {
    UiRect rect;
    Vec2 scale{1, 1};  // canvas pixels per unit of the element's own RectTransform
};

Frame frameOf(const Object& o) {
    if (o.getComponent<Canvas>()) return {{0, 0, Canvas::kWidth, Canvas::kHeight}, {1, 1}};
    Frame parent = o.parent() ? frameOf(*o.parent()) : Frame{{0, 0, Canvas::kWidth, Canvas::kHeight}, {1, 1}};
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) return parent;
    Vec2 ps = parent.scale;
    Vec2 s{ps.x * o.localScale.x, ps.y * o.localScale.y};
    Vec2 anchor{parent.rect.x + rt->anchor.x * parent.rect.w, parent.rect.y + rt->anchor.y * parent.rect.h};
    // The offset uses the parent's scale, the size also the element's own. In an unscaled
    // 1280-wide parent, anchor 0.5, offset 100, width 200, local scale 0.5 and pivot 0.5 put the
    // pivot at 740 and the left edge at 690.
    Vec2 pivot{anchor.x + rt->anchoredPosition.x * ps.x, anchor.y + rt->anchoredPosition.y * ps.y};
    float w = rt->size.x * s.x, h = rt->size.y * s.y;
    return {{pivot.x - rt->pivot.x * w, pivot.y - rt->pivot.y * h, w, h}, s};
}

}  // namespace

UiRect canvasRect(const Object& o) { return frameOf(o).rect; }

UiRect screenRect(const Object& o) {
    UiRect r = canvasRect(o);
    return {r.x, Canvas::kHeight - (r.y + r.h), r.w, r.h};
}

Vec2 canvasToScreen(Vec2 p) { return {p.x, Canvas::kHeight - p.y}; }

Vec2 screenToCanvas(Vec2 p) { return {p.x, Canvas::kHeight - p.y}; }

std::optional<Vec2> uiScreenPoint(const Object& o) {
    if (!canvasOf(o)) return std::nullopt;
    return screenRect(o).center();
}

}  // namespace khana
