/*
 * Scrolls by moving the content's anchoredPosition under a viewport. The normalized positions,
 * kept within 0..1, are the state; setters and drags change them, and apply turns them into a
 * shift measured from where the content lies now, so repeating it moves nothing further.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void ScrollView::setHorizontalNormalizedPosition(float p) {
    horizontalNormalizedPosition = clamp01(p);
    apply();
}

void ScrollView::setVerticalNormalizedPosition(float p) {
    verticalNormalizedPosition = clamp01(p);
    apply();
}

UiRect ScrollView::viewportRect() const {
    UiRect own = canvasRect(object());
    if (viewportSize.x <= 0 || viewportSize.y <= 0) return own;
    auto* rt = object().getComponent<RectTransform>();
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 at{own.x + pivot.x * own.w, own.y + pivot.y * own.h};
    // The viewport shares the element's pivot point: an element at x 100, 200 wide with pivot 0.5,
    // and a viewport 100 wide start it at 150.
    return {at.x - pivot.x * viewportSize.x, at.y - pivot.y * viewportSize.y, viewportSize.x, viewportSize.y};
}

void ScrollView::scrollBy(Vec2 delta) {
    Object* c = content.get();
    if (!c) return;
    UiRect view = viewportRect(), inner = canvasRect(*c);
    float spareX = inner.w - view.w, spareY = inner.h - view.h;
    // Dragging the content left shows more of its right side.
    if (horizontal && spareX > 0) horizontalNormalizedPosition = clamp01(horizontalNormalizedPosition - delta.x / spareX);
    // The spare check also prevents a division by zero. With 600 pixels to spare, dragging up by
    // 60 lowers the position by 0.1.
    if (vertical && spareY > 0) verticalNormalizedPosition = clamp01(verticalNormalizedPosition - delta.y / spareY);
    apply();
}

void ScrollView::apply() {
    horizontalNormalizedPosition = clamp01(horizontalNormalizedPosition);
    verticalNormalizedPosition = clamp01(verticalNormalizedPosition);
    Object* c = content.get();
    if (!c) return;
    auto* rt = c->getComponent<RectTransform>();
    if (!rt) return;
    UiRect view = viewportRect(), inner = canvasRect(*c);
    // Where the content's lowest corner belongs; content smaller than the view keeps to its
    // left and top edges.
    float wantX = horizontal ? view.x - horizontalNormalizedPosition * std::max(0.0f, inner.w - view.w) : inner.x;
    // Position 1 shows the top, 0 the bottom. For a view at y 0, 400 high, and content 1000 high,
    // they give -600 and 0.
    float wantY = vertical ? view.y + view.h - inner.h + (1 - verticalNormalizedPosition) * std::max(0.0f, inner.h - view.h) : inner.y;
    if (vertical && inner.h < view.h) wantY = view.y + view.h - inner.h;
    // Canvas pixels per unit of the content's own anchoredPosition.
    Vec2 unit{1, 1};
    // The content's own scale is left out because frameOf scales an offset by the ancestors only.
    for (const Object* p = c->parent(); p && !p->getComponent<Canvas>(); p = p->parent())
        if (p->getComponent<RectTransform>()) unit = {unit.x * p->localScale.x, unit.y * p->localScale.y};
    // A shift of 30 pixels at unit 0.5 adds 60. An axis scaled to zero is left alone, as no offset
    // could move it.
    if (unit.x != 0) rt->anchoredPosition.x += (wantX - inner.x) / unit.x;
    if (unit.y != 0) rt->anchoredPosition.y += (wantY - inner.y) / unit.y;
}

}  // namespace khana
