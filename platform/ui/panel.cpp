/*
 * Picks the panel that takes input and measures the room its texts have. For input, frontPanel
 * chooses one panel among those up, and reachableWith tests an object against it by ancestry first
 * and canvas order second. For text, panelCardOf climbs to the nearest picture with a marked
 * inside, and panelTextRoom shrinks that picture's screen rectangle. Nothing is cached, so each
 * call reflects the current scene.
 */
#include "platform/ui/panel.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

namespace {

int orderOf(const Object& o) {
    Canvas* c = canvasOf(o);
    return c ? c->sortingOrder : 0;
}

// The inside of the object's own picture, if it marks one.
const std::array<float, 4>* insideOf(const Object& o, const AssetManifest& manifest) {
    // A UIImage that marks no inside does not end the search; the SpriteRenderer on the same
    // object is tried next. The result points into the sprite's definition rather than to a copy.
    auto of = [&](const std::string& sprite) -> const std::array<float, 4>* {
        if (sprite.empty()) return nullptr;
        const SpriteDef* def = manifest.sprite(sprite);
        return def && def->inside ? &*def->inside : nullptr;
    };
    if (const auto* img = o.getComponent<UIImage>())
        if (const auto* in = of(img->sprite.name)) return in;
    if (const auto* r = o.getComponent<SpriteRenderer>())
        if (const auto* in = of(r->sprite.name)) return in;
    return nullptr;
}

bool inAPanel(const Object& o) {
    for (const Object* at = &o; at; at = at->parent())
        if (at->getComponent<Panel>()) return true;
    return false;
}

}  // namespace

bool Panel::isUp() const {
    if (!isActiveAndEnabled()) return false;
    // Zero on one axis is enough to put a panel away; a negative scale still counts as up.
    Vec2 s = object().lossyScale();
    return s.x != 0 && s.y != 0;
}

Object* frontPanel(const World& world) {
    Object* front = nullptr;
    int frontOrder = 0;
    for (Panel* p : world.componentsOfType<Panel>()) {
        if (!p->isUp()) continue;
        Object& o = p->object();
        int order = orderOf(o);
        // With orders 0, 5 and 5 the third panel wins, because a tie replaces the earlier choice.
        // This relies on the components arriving in scene order.
        if (!front || order >= frontOrder) {  // later in scene order is in front
            front = &o;
            frontOrder = order;
        }
    }
    return front;
}

bool insidePanel(const Object& o, const Object& panel) {
    for (const Object* at = &o; at; at = at->parent())
        if (at == &panel) return true;
    return false;
}

bool reachableWith(const Object* front, const Object& o) {
    if (!front || insidePanel(o, *front)) return true;
    Canvas* mine = canvasOf(o);
    // The order must be strictly higher: UI on another canvas of equal order stays blocked even if
    // it draws later. An object without a canvas is blocked too.
    return mine && mine->sortingOrder > orderOf(*front);
}

bool reachable(const World& world, const Object& o) { return reachableWith(frontPanel(world), o); }

const Object* panelCardOf(const Object& text, const AssetManifest& manifest) {
    // The search starts at the parent, so a picture on the text's own object is not considered. It
    // ends at the first marked picture, and if that one is outside a panel the answer is null,
    // without looking higher.
    for (const Object* at = text.parent(); at; at = at->parent())
        if (at->getComponent<RectTransform>() && insideOf(*at, manifest)) return inAPanel(*at) ? at : nullptr;
    return nullptr;
}

std::optional<UiRect> panelTextRoom(const Object& text, const AssetManifest& manifest) {
    const Object* card = panelCardOf(text, manifest);
    if (!card) return std::nullopt;
    // The pointer cannot be null here, since panelCardOf returns a card only after the same lookup
    // succeeded.
    const std::array<float, 4>& in = *insideOf(*card, manifest);
    UiRect r = screenRect(*card);
    // A card drawn mirrored keeps its edges where they are.
    if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
    if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
    // Canvas pixels and game-view pixels are the same size.
    float left = r.x + in[0] * r.w + kPanelPadding, right = r.x + (1 - in[2]) * r.w - kPanelPadding;
    // The insets are fractions of the card, ordered left, top, right, bottom. For y 100, height
    // 200 and insets of 0.1, top is 100 + 20 + 16 = 136 and bottom is 100 + 180 - 16 = 264.
    float top = r.y + in[1] * r.h + kPanelPadding, bottom = r.y + (1 - in[3]) * r.h - kPanelPadding;
    // A card smaller than its insets and padding yields a zero size, not a negative one.
    return UiRect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace khana
