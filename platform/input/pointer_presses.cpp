/*
 * Turns pointer downs, holds and releases into callbacks on the components of the object under the
 * pointer. begin picks the target once and records it; drag and release look the press up by
 * finger and never pick again. Callbacks may change presses or destroy objects, so send works from
 * refs.
 */
#include "platform/input/pointer_presses.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

namespace {

bool alive(const Ref<Object>& r) {
    Object* o = r.get();
    return o && o->activeInHierarchy();
}

}  // namespace

PointerPresses::Press* PointerPresses::find(int finger) {
    for (auto& p : presses_)
        if (p.finger == finger) return &p;
    return nullptr;
}

void PointerPresses::erase(int finger) {
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
}

std::optional<int> PointerPresses::fingerOn(const Object& o) const {
    for (auto& p : presses_)
        if (p.target.get() == &o) return p.finger;
    return std::nullopt;
}

void PointerPresses::prune() {
    std::erase_if(presses_, [](const Press& p) { return !alive(p.target); });
}

void PointerPresses::begin(int finger, Vec2 screen, const std::function<bool(const Object&)>& admits) {
    // A finger still pressing gets its up callback first, even if the new press then hits nothing.
    if (find(finger)) release(finger);
    auto* physics = world_.system<PhysicsSystem>();
    Camera* camera = Camera::main(world_);
    if (!physics || !camera) return;
    // The bars beside a letterboxed view show nothing, so a press there reaches nothing, not
    // even an object waiting off stage whose collider lies under the bar.
    Vec2 view = camera->viewSize;
    if (screen.x < 0 || screen.y < 0 || screen.x > view.x || screen.y > view.y) return;
    Collider* hit = physics->pick(camera->screenToWorld(screen));
    if (!hit) return;
    Object& target = hit->object();
    if (admits && !admits(target)) return;
    // A second finger on a pressed object gets no entry, so its later drag and release do nothing.
    if (fingerOn(target)) return;
    // Stored before the callback, because send looks the press up and fingerOn must answer during
    // onPointerDown.
    presses_.push_back({finger, target.ref(), world_.clock().frame});
    send(finger, Kind::Down);
}

void PointerPresses::drag(int finger) {
    // InputSystem::input calls drag right after begin while the mouse is held: a press from frame
    // 7 fails 7 < 7 and first drags in frame 8.
    Press* p = find(finger);
    // The first drag comes the frame after the down.
    if (p && p->frame < world_.clock().frame) send(finger, Kind::Drag);
}

void PointerPresses::release(int finger) {
    if (!find(finger)) return;
    // Erased only after sending, so fingerOn still finds the press during onPointerUp.
    send(finger, Kind::Up);
    erase(finger);
}

void PointerPresses::send(int finger, Kind kind) {
    Press* p = find(finger);
    if (!p) return;
    // Copied because a callback that adds or erases presses can leave p dangling.
    Ref<Object> target = p->target;
    if (!alive(target)) {
        erase(finger);
        return;
    }
    static constexpr const char* names[] = {".onPointerDown", ".onPointerDrag", ".onPointerUp"};
    // A snapshot, as callbacks may alter the component list; one destroyed meanwhile reads null
    // and is skipped.
    std::vector<Ref<Component>> components;
    for (auto& c : target->components()) components.push_back(c->ref());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.guard(c->className() + names[static_cast<int>(kind)] + " on \"" + target->path() + "\"", [&] {
            switch (kind) {
                case Kind::Down: c->onPointerDown(); break;
                case Kind::Drag: c->onPointerDrag(); break;
                case Kind::Up: c->onPointerUp(); break;
            }
        });
        if (!alive(target)) {
            erase(finger);
            return;
        }
    }
}

}  // namespace khana
