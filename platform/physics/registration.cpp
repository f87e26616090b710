/*
 * Binds the physics components to the global registry by name and bundles that with the creation
 * of the PhysicsSystem as one module.
 */
#include "platform/physics/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace khana {

void registerPhysicsClasses() {
    Registry& r = Registry::global();
    r.add<Collider>("Collider").field("isTrigger", &Collider::isTrigger);
    r.add<BoxCollider>("BoxCollider")
        .inherits<Collider>()
        .field("size", &BoxCollider::size)
        .field("offset", &BoxCollider::offset)
        .field("depth", &BoxCollider::depth);
    // Velocity is left unbound: it is simulation state, reached through velocity() and
    // setVelocity().
    r.add<Rigidbody>("Rigidbody")
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("gravityScale", &Rigidbody::gravityScale)
        .field("useGravity", &Rigidbody::useGravity);
}

namespace {
void addSystems(World& world, const EngineOptions&) { world.addSystem<PhysicsSystem>(world); }
}  // namespace

// Only hands over the two functions; nothing is registered or created until they are called.
Module physicsModule() { return {"platform/physics", registerPhysicsClasses, addSystems}; }

}  // namespace khana
