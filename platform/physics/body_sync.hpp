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
struct ShapeEntry;

// A Box2D body: one per rigid body on an active object, and one per collider that has none
// (a static body).
struct BodyEntry {
    Ref<Component> owner;  // the Rigidbody, or the collider of a static body
    b2Body* body = nullptr;
    b2BodyType type = b2_staticBody;
    std::uint64_t objectId = 0;  // the object it sits on
    // Dynamic bodies: the object's pose as the simulation last left it. A pose that differs
    // at the next sync was set by a script or a tween and teleports the body.
    b2Vec2 lastPosition{};
    float lastAngle = 0;
    bool placed = false;
    b2Transform beforeStep{};       // dynamic bodies: where the step found it
    std::vector<ShapeEntry*> shapes;  // the live colliders on it
};

// One collider that is switched on (its enable handler has run), with what its fixture was
// last built from, so that a sync can tell at a glance whether anything changed.
struct ShapeEntry {
    // What every sync reads of a collider that did not change comes first, close together.
    Ref<Collider> collider;
    BodyEntry* body = nullptr;
    std::unique_ptr<BodyEntry> ownBody;  // its static body, while it belongs to no rigid body

    // What the corners were last worked out from: the object and each ancestor (id and local
    // pose), the collider's own outline, the body's transform.
    struct Level {
        std::uint64_t id;
        float x, y, rotation, scaleX, scaleY;
        bool operator==(const Level&) const = default;
    };
    std::vector<Level> chain;
    bool trigger = false;
    bool measured = false;     // the chain, outline, own level and body pose hold something
    bool resolve = true;       // which body it belongs to is to be looked up again
    bool switchedOff = false;  // its disable handler ran since the last sync
    bool dirty = false;        // changed since the contacts were last worked out
    bool hasOutline = false;
    std::array<Vec2, 4> outline{};
    Level own{};  // the chain's first level (the object itself), kept here too: no second read
    b2Transform bodyPose{};

    b2Fixture* fixture = nullptr;   // none while the box is degenerate (zero size or scale)
    std::array<b2Vec2, 4> local{};  // corners in the body's frame, as the fixture was built
    std::uint64_t serial = 0;       // first-seen order, for stable contact order

    bool moving() const { return body && body->type != b2_staticBody; }
    bool dynamic() const { return body && body->type == b2_dynamicBody; }
};

// Keeps a Box2D world in line with the scene. Colliders and rigid bodies register when they
// wake (and colliders leave when they are switched off or die), so a sync walks only them,
// never the scene: each collider compares its transform chain with the one its fixture was
// built from and does real work only when something moved. Dynamic bodies write their pose
// back after a step.
class BodySync {
public:
    BodySync();
    ~BodySync();
    BodySync(const BodySync&) = delete;
    BodySync& operator=(const BodySync&) = delete;

    // Registration, from the components' handlers (any time, even inside a callback).
    void colliderOn(Collider& c);
    void colliderOff(Collider& c);
    void rigidbodyOn(Rigidbody& rb);

    void sync();
    void step(float seconds);
    void writeBack();
    void clear();

    b2World& box2d() { return box2d_; }
    // The live colliders after the last sync, in first-seen order.
    const std::vector<std::unique_ptr<ShapeEntry>>& shapes() const { return shapes_; }
    // What changed since the contacts were last worked out: colliders that moved, were rebuilt
    // or are new, and the first-seen serials of colliders that left. Cleared by forgetChanges.
    const std::vector<ShapeEntry*>& changed() const { return changed_; }
    const std::vector<std::uint64_t>& removed() const { return removedSerials_; }
    void forgetChanges();
    static ShapeEntry* entryOf(b2Fixture* f) { return reinterpret_cast<ShapeEntry*>(f->GetUserData().pointer); }

private:
    struct RigidEntry {
        Ref<Rigidbody> rb;
        std::unique_ptr<BodyEntry> body;  // while its object is active
    };
    std::unique_ptr<BodyEntry> makeBody(Ref<Component> owner, const Object& object, b2BodyType type);
    void destroyBody(std::unique_ptr<BodyEntry>& body);
    void syncBodies();
    void settleKinematic(bool awake);
    void place(BodyEntry& e, const Object& object);
    void addPending();
    bool unchanged(const ShapeEntry& s, const Collider& c) const;
    void syncShape(ShapeEntry& s);
    BodyEntry& bodyOf(ShapeEntry& s, Collider& c);
    void rebuildFixture(ShapeEntry& s, const std::array<b2Vec2, 4>* local);
    void attach(ShapeEntry& s, BodyEntry* body);
    void remove(ShapeEntry& s);
    void markDirty(ShapeEntry& s);
    void markDirty(BodyEntry& b);

    b2World box2d_{b2Vec2(0, -9.81f)};
    std::vector<RigidEntry> rigid_;
    std::vector<Ref<Rigidbody>> newRigid_;
    std::unordered_map<const Life*, BodyEntry*> bodyOfRigidbody_;
    std::vector<std::uint64_t> reshaped_;  // objects whose rigid bodies came or went in this sync
    std::vector<std::unique_ptr<ShapeEntry>> shapes_;
    std::unordered_map<const Life*, ShapeEntry*> shapeOf_;
    std::vector<Ref<Collider>> pending_;   // switched on, not yet synced
    std::vector<ShapeEntry*> offList_;     // switched off, not yet synced
    std::vector<std::unique_ptr<ShapeEntry>> gone_;  // removed, kept until the changes are read
    std::vector<ShapeEntry*> changed_;
    std::vector<std::uint64_t> removedSerials_;
    std::vector<ShapeEntry::Level> scratch_;
    bool kinematicAwake_ = true;
    std::uint64_t nextSerial_ = 0;
};

// Whether a comes before b in scene order (depth first, an object's components before its
// children's). Both must be on objects of one world.
bool sceneOrderBefore(const Component& a, const Component& b);

}  // namespace khana
