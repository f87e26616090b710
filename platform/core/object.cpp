/*
 * Implements the scene tree: activation, parenting, transforms and the list of components. World
 * poses are not stored; they are computed on each call by walking up the parents, so a change to a
 * parent shows at once in its descendants. Changes to the tree and to active flags are reported to
 * the World, which also holds the list of root objects. An object is either in its parent's child
 * list or in that root list, and setParent moves it between them.
 */
#include "platform/core/object.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace khana {

Object::Object(World& world, std::string n) : name(std::move(n)), world_(&world), life_(std::make_shared<Life>()) {
    life_->target = this;
    id_ = world.nextObjectId_++;
}

// Handles share the life cell and may outlive the object; clearing the target is what makes them
// read as empty.
Object::~Object() { life_->target = nullptr; }

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    // Effective activity is compared before and after the change, because switching an object
    // under an inactive parent alters its own flag but nothing that is in effect, and then no
    // activation is announced.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    world_->structureChanged();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActivation(nowActive);
}

void Object::propagateActivation(bool nowActive) {
    if (nowActive)
        world_->objectActivated(*this);
    else
        world_->objectDeactivated(*this);
    // Goes by index and reads the size again on each pass, so the loop stays valid if the child
    // list grows while the world is being told.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Object* c = children_[i];
        // A child that is switched off itself was inactive before and stays so, and the same holds
        // for its whole subtree.
        if (c->activeSelf_) c->propagateActivation(nowActive);
    }
}

void Object::attachChild(Object* c) { children_.push_back(c); }

void Object::detachChild(Object* c) { std::erase(children_, c); }

void Object::setParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    // The world pose and activity must be read before parent_ changes, since all of them are
    // computed through the parent.
    Vec3 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    bool wasActive = activeInHierarchy();
    if (parent_)
        parent_->detachChild(this);
    else
        std::erase(world_->roots_, this);
    parent_ = newParent;
    if (parent_)
        parent_->attachChild(this);
    else
        world_->roots_.push_back(this);
    world_->structureChanged();
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4
        // becomes a local 0.5. A parent scale of 0 cannot be divided out, so the world scale is
        // kept as it is.
        localScale.x = ps.x != 0 ? ws.x / ps.x : ws.x;
        localScale.y = ps.y != 0 ? ws.y / ps.y : ws.y;
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && activeSelf_) propagateActivation(nowActive);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Vec3 Object::position() const {
    if (!parent_) return localPosition;
    Vec2 p = parent_->transformPoint(localPosition.xy());
    return {p.x, p.y, parent_->position().z + localPosition.z};
}

void Object::setPosition(Vec3 w) {
    if (!parent_) {
        setLocalPosition(w);
        return;
    }
    Vec2 l = parent_->inverseTransformPoint(w.xy());
    setLocalPosition({l.x, l.y, w.z - parent_->position().z});
}

void Object::setLocalPosition(Vec3 l) {
    if (l == localPosition) return;
    localPosition = l;
    hasChanged = true;
}

void Object::setLocalRotation(float d) {
    if (d == localRotation) return;
    localRotation = d;
    hasChanged = true;
}

void Object::setLocalScale(Vec3 s) {
    if (s == localScale) return;
    localScale = s;
    hasChanged = true;
}

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Object::setRotation(float w) { setLocalRotation(parent_ ? w - parent_->rotation() : w); }

Vec2 Object::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    if (parent_) {
        Vec2 p = parent_->lossyScale();
        s.x *= p.x;
        s.y *= p.y;
    }
    return s;
}

// Scales, then rotates, then moves, and repeats this in each parent. With scale 2, rotation 90 and
// position (5, 0), the local point (1, 0) goes to (2, 0), (0, 2) and then (5, 2).
Vec2 Object::transformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vec2 p = rotate(scaled, localRotation) + localPosition.xy();
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in the opposite order, outermost parent first. An axis scaled to 0 has no
// inverse and gives 0.
Vec2 Object::inverseTransformPoint(Vec2 w) const {
    Vec2 p = parent_ ? parent_->inverseTransformPoint(w) : w;
    p = rotate(p - localPosition.xy(), -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->object_ = this;
    // The cell must hold a Component pointer, since Ref casts it back to Component before going on
    // to the derived type.
    c->life_->target = c.get();
    if (!c->info_) c->info_ = Registry::global().find(typeid(ref));
    components_.push_back(std::move(c));
    // Called last, so the world sees a component that already has its object, its class info and
    // its place in the list.
    world_->componentAdded(ref);
    return ref;
}

Component* Object::getComponentByClass(const std::string& className) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->info_ && c->info_->isA(className)) return c.get();
    return nullptr;
}

}  // namespace khana
