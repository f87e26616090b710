/*
 * Works out where an interface element stands by walking up its parents to the nearest Canvas and
 * composing rectangles and scales on the way back down. The recursion carries the mirror axis
 * beside the unmirrored rectangle, and canvasRect reflects once at the end, so nested elements are
 * not flipped twice. screenRect then turns the result from y up to y down.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

bool UiRect::contains(Vec2 p) const {
    // A negative scale gives a negative w or h, so the corners are sorted first. Points exactly on
    // an edge count as inside.
    float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

Canvas* canvasOf(const Object& o) { return o.getComponentInParent<Canvas>(); }

namespace {

struct Frame {
    UiRect rect;       // as the data places it, before any mirroring
    Vec2 scale{1, 1};  // canvas pixels per unit of the element's own RectTransform
    std::optional<float> axis;  // the line it is mirrored across, right to left
};

bool readsRightToLeft(const Object& o) {
    const auto* t = o.world().system<Translator>();
    return t && t->languageInfo().rightToLeft;
}

// Mirrors what stands under a RightToLeftMirror, from here on down.
void mirrorFrom(const Object& o, Frame& f) {
    auto* m = o.getComponent<RightToLeftMirror>();
    if (!m || !m->enabled() || !readsRightToLeft(o)) return;
    // The outermost mirror wins: one below it finds the axis set and leaves it alone. After a keep
    // clears the axis, a mirror further down can set a new one.
    if (m->keep)
        f.axis.reset();
    else if (!f.axis)
        f.axis = f.rect.x + f.rect.w / 2;
}

Frame frameOf(const Object& o) {
    // The recursion stops here, so neither scale nor axis comes in from outside this canvas.
    if (o.getComponent<Canvas>()) {
        Frame f{{0, 0, Canvas::kWidth, Canvas::kHeight}, {1, 1}, std::nullopt};
        mirrorFrom(o, f);
        return f;
    }
    Frame parent = o.parent() ? frameOf(*o.parent()) : Frame{{0, 0, Canvas::kWidth, Canvas::kHeight}, {1, 1}, std::nullopt};
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) {
        mirrorFrom(o, parent);
        return parent;
    }
    Vec2 ps = parent.scale;
    // The element's own scale affects its size but not its offset, which uses the parent's scale.
    // Under a plain canvas, anchor 0.5 gives x 640 and offset 100 gives 740; size 200 at scale 2
    // is 400 wide, and pivot 0.5 puts the left edge at 540.
    Vec2 s{ps.x * o.localScale.x, ps.y * o.localScale.y};
    Vec2 anchor{parent.rect.x + rt->anchor.x * parent.rect.w, parent.rect.y + rt->anchor.y * parent.rect.h};
    Vec2 pivot{anchor.x + rt->anchoredPosition.x * ps.x, anchor.y + rt->anchoredPosition.y * ps.y};
    float w = rt->size.x * s.x, h = rt->size.y * s.y;
    Frame f{{pivot.x - rt->pivot.x * w, pivot.y - rt->pivot.y * h, w, h}, s, parent.axis};
    mirrorFrom(o, f);
    return f;
}

}  // namespace

UiRect canvasRect(const Object& o) {
    Frame f = frameOf(o);
    // Reflects the position and keeps the width: with the axis at 640, x 100 and width 200 become
    // x 980, again 100 from the edge.
    if (f.axis) f.rect.x = 2 * *f.axis - f.rect.x - f.rect.w;
    return f.rect;
}

UiRect screenRect(const Object& o) {
    UiRect r = canvasRect(o);
    // The top edge becomes the origin: y 100 with height 50 gives 720 - 150 = 570.
    return {r.x, Canvas::kHeight - (r.y + r.h), r.w, r.h};
}

Vec2 canvasToScreen(Vec2 p) { return {p.x, Canvas::kHeight - p.y}; }

Vec2 screenToCanvas(Vec2 p) { return {p.x, Canvas::kHeight - p.y}; }

std::optional<Vec2> uiScreenPoint(const Object& o) {
    if (!canvasOf(o)) return std::nullopt;
    return screenRect(o).center();
}

}  // namespace khana
