/*
 * Drives the Box2D simulation and answers point and ray queries about the colliders in it. A fixed
 * step pushes component changes in through BodySync, simulates, writes back and then delivers the
 * tracker's contact events. Queries go through hitsAt, which syncs without stepping and ranks the
 * boxes under a point; pointQuery, pick and raycast build on that ranking. The component hooks
 * just pass their change on to the same BodySync.
 */
#include "platform/physics/physics_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/body_sync.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

namespace {

const char* handlerName(ContactKind k) {
    switch (k) {
        case ContactKind::TriggerEnter: return "onTriggerEnter";
        case ContactKind::TriggerStay: return "onTriggerStay";
        case ContactKind::TriggerExit: return "onTriggerExit";
        case ContactKind::CollisionEnter: return "onCollisionEnter";
    }
    return "";
}

void call(ContactKind k, Component& c, Collider& other) {
    switch (k) {
        case ContactKind::TriggerEnter: c.onTriggerEnter(other); break;
        case ContactKind::TriggerStay: c.onTriggerStay(other); break;
        case ContactKind::TriggerExit: c.onTriggerExit(other); break;
        case ContactKind::CollisionEnter: c.onCollisionEnter(other); break;
    }
}

// Box2D's area query reports fixtures by their bounding boxes, which may be larger than the
// shapes, so the exact point test decides what counts as a hit.
class PointHits : public b2QueryCallback {
public:
    PointHits(b2Vec2 p, std::vector<const ShapeEntry*>& out) : p_(p), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(p_)) out_.push_back(BodySync::entryOf(f));
        // True tells Box2D to go on; false would end the query at the first fixture.
        return true;
    }

private:
    b2Vec2 p_;
    std::vector<const ShapeEntry*>& out_;
};

int sortingOrderOf(const Object& o) {
    auto* r = o.getComponent<SpriteRenderer>();
    return r ? r->sortingOrder : 0;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), bodies_(std::make_unique<BodySync>()), contacts_(std::make_unique<ContactTracker>()) {
    // Colliders and bodies that woke before the system was there.
    world.forEachObject([&](Object& o) {
        // Bodies are handed over whatever their state, since a Rigidbody's enabled flag is not
        // read. A collider that is off is left out here and reports itself through onEnable later.
        for (auto* rb : o.getComponents<Rigidbody>()) bodies_->rigidbodyOn(*rb);
        for (auto* c : o.getComponents<Collider>())
            if (c->isActiveAndEnabled()) bodies_->colliderOn(*c);
    });
}

void PhysicsSystem::colliderOn(Collider& c) { bodies_->colliderOn(c); }

void PhysicsSystem::colliderOff(Collider& c) { bodies_->colliderOff(c); }

void PhysicsSystem::rigidbodyOn(Rigidbody& rb) { bodies_->rigidbodyOn(rb); }

PhysicsSystem::~PhysicsSystem() = default;

Vec2 PhysicsSystem::gravity() const {
    b2Vec2 g = bodies_->box2d().GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::setGravity(Vec2 g) { bodies_->box2d().SetGravity({g.x, g.y}); }

void PhysicsSystem::fixedStep() {
    bodies_->sync();
    bodies_->step(static_cast<float>(Clock::kFixedStep));
    bodies_->writeBack();
    // Box2D is unlocked again: the callbacks may move, enable, disable or destroy anything.
    for (const ContactEvent& e : contacts_->update(*bodies_)) {
        // Both sides are looked up through their Ref just before delivery: an earlier event, or
        // a's own callbacks, may have destroyed either collider.
        if (Collider* a = e.a.get()) deliver(e.kind, *a, e.b);
        if (Collider* b = e.b.get()) deliver(e.kind, *b, e.a);
    }
}

void PhysicsSystem::deliver(ContactKind kind, Collider& self, const Ref<Collider>& other) {
    // A callback may add, switch off or destroy components of the object: walk a snapshot and
    // ask each one whether it is still there.
    std::vector<Ref<Component>> targets;
    for (auto& c : self.object().components()) targets.push_back(c->ref());
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Looked up again for each component, because the previous callback may have destroyed the
        // other collider. Once it is gone there is nothing left to report, so the remaining
        // components are skipped.
        Collider* o = other.get();
        if (!o) return;
        world_.guard(c->className() + "." + handlerName(kind) + " on \"" + c->object().path() + "\"",
                     [&] { call(kind, *c, *o); });
    }
}

bool PhysicsSystem::touching(const Collider& a, const Collider& b) const { return contacts_->touching(a, b); }

std::vector<Collider*> PhysicsSystem::hitsAt(Vec2 point) {
    // A NaN or infinite coordinate hits nothing and never reaches Box2D.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
    // Takes in moves and switches made since the last step, so a query sees the present scene
    // without advancing the simulation.
    bodies_->sync();
    b2Vec2 p{point.x, point.y};
    b2AABB box;
    // Gives the point a small area for the broad search; PointHits still tests the exact point.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    std::vector<const ShapeEntry*> found;
    PointHits query(p, found);
    bodies_->box2d().QueryAABB(&query, box);

    struct Ranked {
        Collider* collider;
        float z;
        int order;
    };
    std::vector<Ranked> ranked;
    for (const ShapeEntry* s : found)
        if (Collider* c = s ? s->collider.get() : nullptr) ranked.push_back({c, c->object().position().z, sortingOrderOf(c->object())});
    // Puts the front-most first. Colliders with (z, order) of (0, 2), (-1, 0) and (0, 5) come out
    // as (-1, 0), (0, 5), (0, 2).
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.order != b.order) return a.order > b.order;
        // The arguments are swapped on purpose: the one later in scene order is in front and must
        // sort first.
        return sceneOrderBefore(*b.collider, *a.collider);
    });
    std::vector<Collider*> out;
    out.reserve(ranked.size());
    for (auto& r : ranked) out.push_back(r.collider);
    return out;
}

std::vector<Collider*> PhysicsSystem::pointQuery(Vec2 worldPoint) { return hitsAt(worldPoint); }

Collider* PhysicsSystem::pick(Vec2 worldPoint) {
    auto hits = hitsAt(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RayHit> PhysicsSystem::raycast(Vec3 origin, float maxDistance) {
    std::vector<RayHit> out;
    if (!std::isfinite(origin.z) || std::isnan(maxDistance)) return out;
    for (Collider* c : hitsAt(origin.xy())) {
        float back = c->backZ();
        // Written as a negation so that a NaN depth is rejected too.
        if (!(back > origin.z)) continue;
        // With the origin at z -10 and a front face at -0.5 the distance is 9.5; an origin between
        // the two faces would give a negative value, which becomes 0.
        float distance = std::max(0.0f, c->frontZ() - origin.z);
        if (distance > maxDistance) continue;
        out.push_back({c, distance, {origin.x, origin.y, origin.z + distance}});
    }
    // A stable sort keeps hitsAt's front-most order among equal distances, such as several boxes
    // that all hold the origin.
    std::stable_sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<RayHit> PhysicsSystem::raycast(const Camera& camera, Vec2 screen, float maxDistance) {
    Vec2 w = camera.screenToWorld(screen);
    return raycast(Vec3{w.x, w.y, camera.object().position().z}, maxDistance);
}

}  // namespace khana
