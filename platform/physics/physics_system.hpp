#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"

namespace khana {

class Camera;
class BodySync;
class Rigidbody;

// A collider found along the view axis. distance runs from the ray's origin to the box's
// front face (0 when the origin is inside the box).
struct RayHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point{};
};

// Rigid bodies, colliders and contacts. Every fixed step: the transforms of the colliders and
// bodies that are on go into Box2D, Box2D steps, dynamic bodies are written back, then the
// contacts of this step are found and compared with the last step's; their callbacks run
// after the step, each through World::guard, on every active and enabled component of both
// objects.
class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void fixedStep() override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Every enabled collider whose box holds the world point, front-most first: nearest the
    // camera by z (smaller z is nearer), then higher SpriteRenderer sortingOrder, then later
    // in scene order.
    std::vector<Collider*> pointQuery(Vec2 worldPoint);
    Collider* pick(Vec2 worldPoint);
    // Colliders crossed by the ray from origin along +z (the view axis), nearest first
    // (ties in pointQuery's order), up to maxDistance. Boxes wholly behind the origin are
    // not hit.
    std::vector<RayHit> raycast(Vec3 origin, float maxDistance = std::numeric_limits<float>::infinity());
    // The ray from the camera through a point of the game view (pixels, y down).
    std::vector<RayHit> raycast(const Camera& camera, Vec2 screen,
                                float maxDistance = std::numeric_limits<float>::infinity());

    // Whether the two colliders were in contact at the last step.
    bool touching(const Collider& a, const Collider& b) const;

    // Called by the components themselves: a collider switched on or off (enabled on an active
    // object, or not), a rigid body that woke. Safe at any time, callbacks included; the next
    // step or query takes them in.
    void colliderOn(Collider& c);
    void colliderOff(Collider& c);
    void rigidbodyOn(Rigidbody& rb);

private:
    void deliver(ContactKind kind, Collider& self, const Ref<Collider>& other);
    std::vector<Collider*> hitsAt(Vec2 point);

    World& world_;
    std::unique_ptr<BodySync> bodies_;
    std::unique_ptr<ContactTracker> contacts_;
};

}  // namespace khana
