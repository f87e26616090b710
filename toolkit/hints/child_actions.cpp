#include "toolkit/hints/child_actions.hpp"

#include <cmath>
#include <optional>

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween_system.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/hints/Hint.hpp"
#include "toolkit/hints/HintHand.hpp"

namespace khana {

namespace {

bool inView(const Camera* cam, Vec2 p) {
    if (!cam) return std::abs(p.x) <= 4.8f && std::abs(p.y) <= 2.7f;
    Vec3 c = cam->object().position();
    return std::abs(p.x - c.x) <= cam->halfWidth() && std::abs(p.y - c.y) <= cam->halfHeight();
}

bool hasEnabledCollider(const Object& o) {
    for (auto* c : o.getComponents<Collider>())
        if (c->enabled() && !c->destroyed()) return true;
    return false;
}

bool enabledPart(const Component* c) { return c && c->enabled() && !c->destroyed(); }

// Pressable now: switched on, still, and first under a finger at its place. A thing with a
// drag or a button is switched on while one of them is (a lid is dragged on, then tapped).
bool pressable(const World& world, const Camera* cam, const Object& o) {
    if (!o.activeInHierarchy() || o.pendingDestroy()) return false;
    auto* button = o.getComponent<ActionButton>();
    auto* drag = o.getComponent<Drag>();
    if ((button || drag) && !enabledPart(button) && !enabledPart(drag)) return false;
    if (!hasEnabledCollider(o)) return false;
    Vec2 at = o.position().xy();
    if (!inView(cam, at)) return false;
    if (auto* tweens = world.system<TweenSystem>(); tweens && tweens->isTweening(o, true)) return false;
    if (auto* input = world.system<InputSystem>(); input && input->takenInFront && cam && input->takenInFront(cam->worldToScreen(at)))
        return false;
    auto* physics = world.system<PhysicsSystem>();
    Collider* front = physics ? physics->pick(at) : nullptr;
    return front && &front->object() == &o;
}

// A drag or a stir while the thing can be dragged; one whose drag has gone (a lid taken by
// the pot) is tapped while its button is on, and is not to be acted on otherwise.
std::optional<Gesture> gestureOf(const Hint& h) {
    const Object& o = h.object();
    if (h.gesture == "tap" || (h.to.empty() && h.gesture.empty())) return Gesture::Tap;
    if (enabledPart(o.getComponent<Drag>())) return h.gesture == "stir" ? Gesture::Stir : Gesture::Drag;
    if (enabledPart(o.getComponent<ActionButton>())) return Gesture::Tap;
    return std::nullopt;
}

Object* targetOf(const World& world, const Camera* cam, const Hint& h) {
    for (const std::string& name : h.to)
        if (Object* t = world.find(name); t && inView(cam, t->position().xy())) return t;
    return nullptr;
}

void collect(const World& world, const Camera* cam, Hint& h, std::vector<ChildAction>& out) {
    if (!h.aside.empty() || !h.enabled() || h.destroyed()) return;
    Object& o = h.object();
    std::optional<Gesture> gesture = gestureOf(h);
    if (!gesture || !pressable(world, cam, o)) return;
    ChildAction a{&o, nullptr, *gesture};
    if (a.gesture != Gesture::Tap) {
        a.target = targetOf(world, cam, h);
        if (!a.target) return;
    }
    out.push_back(a);
}

}  // namespace

std::vector<ChildAction> childActionsNow(const World& world) {
    std::vector<ChildAction> out;
    const Camera* cam = Camera::main(world);
    if (auto* hand = world.system<HintHand>()) {
        for (Hint* h : hand->hints()) collect(world, cam, *h, out);
        return out;
    }
    world.forEachObject([&](Object& o) {
        for (auto* h : o.getComponents<Hint>()) collect(world, cam, *h, out);
    });
    return out;
}

bool childCanPress(const World& world, const Object& thing) { return pressable(world, Camera::main(world), thing); }

}  // namespace khana
