/*
 * Ties colliders and rigid bodies to the world's PhysicsSystem, and derives a box's outline and
 * depth from its object's transforms. The handlers only forward to that system and do nothing in a
 * world without one.
 */
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace khana {

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void Collider::onEnable() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->colliderOn(*this);
}

void Collider::onDisable() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->colliderOff(*this);
}

void Collider::onDestroy() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->colliderOff(*this);
}

void Rigidbody::awake() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->rigidbodyOn(*this);
}

// Counter-clockwise from the low corner while size is positive: size (2, 1) with offset (1, 0)
// gives (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
std::optional<std::array<Vec2, 4>> BoxCollider::localCorners() const {
    Vec2 h = size * 0.5f;
    return std::array<Vec2, 4>{offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
}

std::array<Vec2, 4> BoxCollider::worldCorners() const {
    const Object& o = object();
    auto local = *localCorners();
    return {o.transformPoint(local[0]), o.transformPoint(local[1]), o.transformPoint(local[2]), o.transformPoint(local[3])};
}

// Multiplies the z scales up to the root; fabs keeps mirrored scales from swapping front and back.
// Depth 1 under scales 2 and -3 gives 3.
float BoxCollider::halfDepth() const {
    float s = 1;
    for (const Object* o = &object(); o; o = o->parent()) s *= o->localScale.z;
    return std::fabs(depth * s) / 2;
}

float BoxCollider::frontZ() const { return object().position().z - halfDepth(); }

float BoxCollider::backZ() const { return object().position().z + halfDepth(); }

}  // namespace khana
