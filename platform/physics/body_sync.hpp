#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;
class Component;
class Collider;
class Rigidbody;

// A Box2D body: one per rigid body, and one per collider that has none (a static body).
struct BodyEntry {
    Ref<Component> owner;  // the Rigidbody, or the collider of a static body
    b2Body* body = nullptr;
    b2BodyType type = b2_staticBody;
    // Dynamic bodies: the object's pose as the simulation last left it. A pose that differs
    // at the next sync was set by a script or a tween and teleports the body.
    b2Vec2 lastPosition{};
    float lastAngle = 0;
    bool placed = false;
    bool seen = false;
};

// One live collider: enabled, on an object active in the hierarchy.
struct ShapeEntry {
    Ref<Collider> collider;
    BodyEntry* body = nullptr;
    b2Fixture* fixture = nullptr;   // none while the box is degenerate (zero size or scale)
    std::array<b2Vec2, 4> local{};  // corners in the body's frame, as the fixture was built
    bool trigger = false;
    std::uint64_t serial = 0;      // first-seen order, for stable contact order
    std::size_t sceneIndex = 0;    // scene order of the live colliders
    bool seen = false;

    bool moving() const { return body && body->type != b2_staticBody; }
    bool dynamic() const { return body && body->type == b2_dynamicBody; }
};

// Keeps a Box2D world in line with the scene: bodies, fixtures and poses follow the objects'
// transforms, and dynamic bodies write their pose back after a step.
class BodySync {
public:
    BodySync();
    ~BodySync();
    BodySync(const BodySync&) = delete;
    BodySync& operator=(const BodySync&) = delete;

    void sync(World& world);
    void step(float seconds);
    void writeBack();
    void clear();

    b2World& box2d() { return box2d_; }
    // The live colliders after the last sync, in scene order.
    const std::vector<ShapeEntry*>& shapes() const { return order_; }
    static ShapeEntry* entryOf(b2Fixture* f) { return reinterpret_cast<ShapeEntry*>(f->GetUserData().pointer); }

private:
    BodyEntry& bodyFor(Component& owner, Object& object, b2BodyType type);
    void place(BodyEntry& e, Object& object);
    void syncShape(Collider& c, std::size_t sceneIndex);
    void rebuildFixture(ShapeEntry& s, BodyEntry& body, const std::array<b2Vec2, 4>* local);
    void removeUnseen();

    b2World box2d_{b2Vec2(0, -9.81f)};
    std::unordered_map<const Life*, std::unique_ptr<BodyEntry>> bodies_;
    std::unordered_map<const Life*, std::unique_ptr<ShapeEntry>> shapes_;
    std::vector<BodyEntry*> bodyOrder_;  // scene order: parents before children
    std::vector<ShapeEntry*> order_;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace khana
