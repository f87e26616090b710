#include "toolkit/hints/child_actions.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/hints/Hint.hpp"
#include "toolkit/hints/HintHand.hpp"

namespace khana {

namespace {

bool enabledPart(const Component* c) { return c && c->enabled() && !c->destroyed(); }

bool hasEnabledCollider(const Object& o) {
    for (auto* c : o.getComponents<Collider>())
        if (enabledPart(c)) return true;
    return false;
}

// The frame a hint is read in: the camera, and where things are on the game view.
struct View {
    const World& world;
    const Camera* cam = Camera::main(world);

    bool inView(Vec2 screen) const {
        Vec2 size = cam ? cam->viewSize : Vec2{Canvas::kWidth, Canvas::kHeight};
        return screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
    }
    Vec2 screenOfWorld(Vec2 p) const {
        if (cam) return cam->worldToScreen(p);
        return {(p.x / 9.6f + 0.5f) * Canvas::kWidth, (0.5f - p.y / 5.4f) * Canvas::kHeight};
    }
    // A UI element (a RectTransform or a UI button in a canvas) where its rectangle is drawn;
    // anything else where it stands in the world, a sprite parented under a canvas too (the
    // dishes of the selection screen): a canvas's rectangle is the whole view, not the thing.
    Vec2 screenOf(const Object& o) const { return placeOf(o).first; }
    // The same, and whether it is a UI button drawn in a canvas (pressed through the UI).
    std::pair<Vec2, bool> placeOf(const Object& o) const {
        bool button = o.getComponent<UIButton>() != nullptr;
        if (button || o.getComponent<RectTransform>())
            if (auto ui = uiScreenPoint(o)) return {*ui, button};
        return {screenOfWorld(o.position().xy()), false};
    }
    // The systems a pass asks about, looked up once for it.
    const TweenSystem* tweens = world.system<TweenSystem>();
    const InputSystem* input = world.system<InputSystem>();
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    bool stillNow(const Object& o) const { return !tweens || !tweens->isTweening(o, true); }

    // What a press at a point reaches on the UI, read once for the whole pass: every hint asks.
    const UiPointer* ui = world.system<UiPointer>();
    mutable std::optional<UiPointer::Buttons> buttons = std::nullopt;
    UIButton* buttonAt(Vec2 screen) const {
        if (!ui) return nullptr;
        if (!buttons) buttons = ui->buttonsNow();
        return buttons->at(screen);
    }
    // Whether the UI takes a press there before the world sees it: the input's hook for it is
    // the UI pointer's button test.
    bool takenInFront(Vec2 screen) const {
        if (!input || !input->takenInFront) return false;
        return ui ? buttonAt(screen) != nullptr : input->takenInFront(screen);
    }
};

// A UI button (of a canvas) is pressed where it is the front-most button that takes presses.
bool uiPressable(const View& v, const Object& o, Vec2 at) {
    auto* button = o.getComponent<UIButton>();
    return button && button->acceptsPress() && v.buttonAt(at) == button;
}

// A world thing is pressed where it is the front-most collider and nothing in front (a UI
// button, a panel) takes the press. One with a drag or a button is switched on while one of
// them is (a lid is dragged on, then tapped); one acted on by another part, while that is on.
bool worldPressable(const View& v, const Object& o, const Hint& h, Vec2 at) {
    auto* button = o.getComponent<ActionButton>();
    auto* drag = o.getComponent<Drag>();
    if (!h.by.empty()) {
        auto* part = o.getComponentByClass(h.by);
        if (!enabledPart(part)) return false;
    } else if ((button || drag) && !enabledPart(button) && !enabledPart(drag)) {
        return false;
    }
    if (!hasEnabledCollider(o)) return false;
    if (v.takenInFront(at)) return false;
    Collider* front = v.physics ? v.physics->pick(o.position().xy()) : nullptr;
    return front && &front->object() == &o;
}

// A drag or a stir while the thing can be dragged; one whose drag has gone (a lid taken by
// the pot) is tapped while its button is on, and is not to be acted on otherwise.
std::optional<Gesture> gestureOf(const Hint& h) {
    const Object& o = h.object();
    if (h.gesture == "tap" || (h.to.empty() && h.gesture.empty())) return Gesture::Tap;
    if (enabledPart(o.getComponent<Drag>())) return h.gesture == "stir" ? Gesture::Stir : Gesture::Drag;
    // A drag of the scene's own (the demo's vegetables) while that part is on.
    if (!h.by.empty() && enabledPart(o.getComponentByClass(h.by))) return h.gesture == "stir" ? Gesture::Stir : Gesture::Drag;
    if (enabledPart(o.getComponent<ActionButton>())) return Gesture::Tap;
    return std::nullopt;
}

// The first of `to` active in view; of several, the first that takes contacts now (its
// collider on: a sheet already filled has none), else the first without a collider at all.
Object* targetOf(const View& v, const Hint& h) {
    Object* loose = nullptr;
    Object* any = nullptr;
    for (const std::string& name : h.to) {
        Object* t = v.world.find(name);
        if (!t || !v.inView(v.screenOf(*t))) continue;
        if (h.to.size() == 1) return t;
        if (hasEnabledCollider(*t)) return t;
        if (!loose && t->getComponents<Collider>().empty()) loose = t;
        if (!any) any = t;
    }
    return loose ? loose : any;
}

// Whether the thing stands on the target already: inside the box of one of its colliders.
bool standsOn(const Object& thing, const Object& target) {
    Vec2 p = thing.position().xy();
    for (auto* c : target.getComponents<Collider>()) {
        if (!enabledPart(c)) continue;
        auto corners = c->worldCorners();
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (Vec2 q : corners) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return true;
    }
    return false;
}

void collect(const View& v, Hint& h, std::vector<ChildAction>& out, bool withAside = false) {
    if ((!withAside && !h.aside.empty()) || !h.enabled() || h.destroyed()) return;
    Object& o = h.object();
    if (!o.activeInHierarchy() || o.pendingDestroy()) return;
    std::optional<Gesture> gesture = gestureOf(h);
    if (!gesture) return;
    auto [at, ui] = v.placeOf(o);
    if (!v.inView(at) || !v.stillNow(o)) return;
    if (ui ? !uiPressable(v, o, at) : !worldPressable(v, o, h, at)) return;
    ChildAction a{&o, nullptr, *gesture, at, at, at, h.idle >= 0 ? h.idle : HintHand::kIdleSeconds};
    if (h.handAt.x != 0 || h.handAt.y != 0) {
        a.handAt = v.screenOfWorld(o.transformPoint(h.handAt));
    }
    if (a.gesture != Gesture::Tap) {
        a.target = targetOf(v, h);
        if (!a.target && h.gesture == "sway" && a.gesture == Gesture::Drag) {
            a.sway = true;
            out.push_back(a);
            return;
        }
        if (!a.target) return;
        a.to = v.screenOf(*a.target);
        auto* drag = o.getComponent<Drag>();
        if (a.gesture == Gesture::Drag && drag && standsOn(o, *a.target)) {
            a.target = nullptr;
            a.to = v.screenOfWorld(drag->PSTS.xy());
        }
    }
    out.push_back(a);
}

}  // namespace

namespace {

std::vector<ChildAction> actionsNow(const World& world, bool withAside) {
    std::vector<ChildAction> out;
    View v{world};
    if (auto* hand = world.system<HintHand>()) {
        for (Hint* h : hand->hints()) collect(v, *h, out, withAside);
        return out;
    }
    world.forEachObject([&](Object& o) {
        for (auto* h : o.getComponents<Hint>()) collect(v, *h, out, withAside);
    });
    return out;
}

}  // namespace

std::vector<ChildAction> childActionsNow(const World& world) { return actionsNow(world, false); }

std::vector<ChildAction> pressableNow(const World& world) { return actionsNow(world, true); }

}  // namespace khana
