#include "platform/physics/body_sync.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace khana {

namespace {

// Coordinates beyond this (or not finite) come from broken scene data; such a body stays
// where it was and such a box gets no fixture, so Box2D never sees them.
constexpr float kFar = 1e6f;
// Boxes thinner than this are left out: Box2D cannot build a polygon from them.
constexpr float kThinnest = 2 * b2_linearSlop;
constexpr float kSame = 1e-5f;

bool usable(float v) { return std::isfinite(v) && std::fabs(v) < kFar; }
bool usable(b2Vec2 v) { return usable(v.x) && usable(v.y); }

bool buildable(const std::array<b2Vec2, 4>& p) {
    for (auto& v : p)
        if (!usable(v)) return false;
    b2Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    float l1 = e1.Length(), l2 = e2.Length();
    return l1 >= kThinnest && l2 >= kThinnest && std::fabs(b2Cross(e1, e2)) >= 0.1f * l1 * l2;
}

bool same(const std::array<b2Vec2, 4>& a, const std::array<b2Vec2, 4>& b) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::fabs(a[i].x - b[i].x) > kSame || std::fabs(a[i].y - b[i].y) > kSame) return false;
    return true;
}

bool samePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

ShapeEntry::Level levelOf(const Object& o) {
    return {o.id(), o.localPosition.x, o.localPosition.y, o.localRotation, o.localScale.x, o.localScale.y};
}

b2BodyType typeOf(const Rigidbody& rb) { return rb.isKinematic ? b2_kinematicBody : b2_dynamicBody; }

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

std::size_t componentIndex(const Component& c) {
    const auto& list = c.object().components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}

// Where a component sits in scene order: the index of each object from the root down (each
// plus one), then 0 and the component's index, so an object's components sort before its
// children and an ancestor's before its descendants'.
std::vector<std::size_t> sceneKey(const Component& c) {
    std::vector<std::size_t> key;
    for (const Object* o = &c.object(); o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->world().roots();
        key.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()) + 1);
    }
    std::reverse(key.begin(), key.end());
    key.push_back(0);
    key.push_back(componentIndex(c));
    return key;
}

// Puts components of one world into scene order: one walk numbers the objects.
template <class T>
void sortInSceneOrder(std::vector<T*>& list) {
    if (list.size() < 2) return;
    std::unordered_map<const Object*, std::size_t> number;
    std::size_t next = 0;
    list.front()->world().forEachObject([&](Object& o) { number.emplace(&o, next++); });
    std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) {
        std::size_t na = number[&a->object()], nb = number[&b->object()];
        if (na != nb) return na < nb;
        return componentIndex(*a) < componentIndex(*b);
    });
}

}  // namespace

bool sceneOrderBefore(const Component& a, const Component& b) { return sceneKey(a) < sceneKey(b); }

BodySync::BodySync() { box2d_.SetAllowSleeping(false); }

BodySync::~BodySync() { clear(); }

void BodySync::clear() {
    for (auto& s : shapes_) {
        if (s->fixture && s->body) s->body->body->DestroyFixture(s->fixture);
        s->fixture = nullptr;
        if (s->ownBody) box2d_.DestroyBody(s->ownBody->body);
    }
    for (auto& r : rigid_) {
        if (r.body) box2d_.DestroyBody(r.body->body);
        if (Rigidbody* rb = r.rb.get()) rb->registered_ = false;
    }
    for (auto& r : newRigid_)
        if (Rigidbody* rb = r.get()) rb->registered_ = false;
    for (auto& r : pending_)
        if (Collider* c = r.get()) c->queued_ = false;
    rigid_.clear();
    newRigid_.clear();
    bodyOfRigidbody_.clear();
    reshaped_.clear();
    shapes_.clear();
    shapeOf_.clear();
    pending_.clear();
    offList_.clear();
    gone_.clear();
    changed_.clear();
    removedSerials_.clear();
}

// ---- registration ------------------------------------------------------------------------

void BodySync::colliderOn(Collider& c) {
    if (auto it = shapeOf_.find(c.ref().life().get()); it != shapeOf_.end()) {
        it->second->switchedOff = false;  // off and on again before the sync saw it
        return;
    }
    if (c.queued_) return;
    c.queued_ = true;
    pending_.push_back(c.refAs<Collider>());
}

void BodySync::colliderOff(Collider& c) {
    if (c.queued_) {
        c.queued_ = false;  // on and off again before the sync saw it
        return;
    }
    auto it = shapeOf_.find(c.ref().life().get());
    if (it == shapeOf_.end() || it->second->switchedOff) return;
    it->second->switchedOff = true;
    offList_.push_back(it->second);
}

void BodySync::rigidbodyOn(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    newRigid_.push_back(rb.refAs<Rigidbody>());
}

// ---- bodies --------------------------------------------------------------------------------

std::unique_ptr<BodyEntry> BodySync::makeBody(Ref<Component> owner, const Object& object, b2BodyType type) {
    auto e = std::make_unique<BodyEntry>();
    e->owner = std::move(owner);
    e->objectId = object.id();
    e->type = type;
    b2BodyDef def;
    def.type = type;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(e.get());
    e->body = box2d_.CreateBody(&def);
    return e;
}

void BodySync::destroyBody(std::unique_ptr<BodyEntry>& body) {
    // Its fixtures go with it; the colliders on it look for their body again.
    for (ShapeEntry* s : body->shapes) {
        s->fixture = nullptr;
        s->body = nullptr;
        s->resolve = true;
        s->measured = false;
        markDirty(*s);
    }
    box2d_.DestroyBody(body->body);
    body.reset();
}

void BodySync::markDirty(ShapeEntry& s) {
    if (s.dirty) return;
    s.dirty = true;
    changed_.push_back(&s);
}

void BodySync::markDirty(BodyEntry& b) {
    for (ShapeEntry* s : b.shapes) markDirty(*s);
}

void BodySync::place(BodyEntry& e, const Object& object) {
    Vec3 p3 = object.position();
    b2Vec2 p{p3.x, p3.y};
    float angle = degToRad(object.rotation());
    if (!usable(p) || !usable(angle)) {
        e.placed = false;  // nor written back over what the scene says
        return;
    }
    b2Body& b = *e.body;
    if (e.type == b2_dynamicBody) {
        bool moved = (p - e.lastPosition).Length() > kSame || std::fabs(angle - e.lastAngle) > kSame;
        if (e.placed && !moved) return;
        e.placed = true;
        e.lastPosition = p;
        e.lastAngle = angle;
    } else if ((b.GetPosition() - p).Length() <= kSame && std::fabs(b.GetAngle() - angle) <= kSame) {
        return;
    }
    b.SetTransform(p, angle);
    markDirty(e);
}

void BodySync::syncBodies() {
    if (!newRigid_.empty()) {
        std::vector<Rigidbody*> fresh;
        for (auto& r : newRigid_)
            if (Rigidbody* rb = r.get(); rb && !rb->destroyed()) fresh.push_back(rb);
        newRigid_.clear();
        sortInSceneOrder(fresh);
        for (Rigidbody* rb : fresh) rigid_.push_back({rb->refAs<Rigidbody>(), nullptr});
    }
    bool dead = false;
    std::size_t dynamicCount = 0;
    for (RigidEntry& r : rigid_) {
        Rigidbody* rb = r.rb.get();
        bool live = rb && !rb->destroyed() && rb->object().activeInHierarchy();
        if (!live) {
            if (r.body) {
                reshaped_.push_back(r.body->objectId);
                bodyOfRigidbody_.erase(r.rb.life().get());
                destroyBody(r.body);
            }
            if (!rb || rb->destroyed()) dead = true;
            continue;
        }
        const Object& o = rb->object();
        if (!r.body) {
            r.body = makeBody(r.rb, o, typeOf(*rb));
            bodyOfRigidbody_[r.rb.life().get()] = r.body.get();
            reshaped_.push_back(o.id());
        }
        BodyEntry& e = *r.body;
        if (b2BodyType type = typeOf(*rb); e.type != type) {
            e.body->SetType(type);
            e.type = type;
            e.placed = false;
            markDirty(e);
        }
        place(e, o);
        e.body->SetGravityScale(rb->useGravity ? rb->gravityScale : 0);
        if (rb->velocitySet_ && e.type == b2_dynamicBody && usable(rb->velocity_.x) && usable(rb->velocity_.y))
            e.body->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
        rb->velocitySet_ = false;
        if (e.type != b2_dynamicBody) e.body->SetLinearVelocity({0, 0});
        if (e.type == b2_dynamicBody) ++dynamicCount;
    }
    if (dead) std::erase_if(rigid_, [](const RigidEntry& r) { return !r.body && (!r.rb || r.rb->destroyed()); });
    settleKinematic(dynamicCount > 0);
}

// Box2D steps every awake kinematic body (as an island of its own) although nothing moves it
// but us. With no dynamic body in the world nothing can touch it either, so it may sleep,
// which costs nothing then and changes nothing: its pose is still set by us, and its
// contacts are ours. With a dynamic body about, every kinematic body is awake again, as it
// always was.
void BodySync::settleKinematic(bool awake) {
    if (awake == kinematicAwake_ && awake) return;
    kinematicAwake_ = awake;
    for (RigidEntry& r : rigid_)
        if (r.body && r.body->type == b2_kinematicBody && r.body->body->IsAwake() != awake) r.body->body->SetAwake(awake);
}

// ---- colliders -----------------------------------------------------------------------------

void BodySync::addPending() {
    if (pending_.empty()) return;
    std::vector<Collider*> fresh;
    for (auto& r : pending_) {
        Collider* c = r.get();
        if (!c || !c->queued_) continue;
        c->queued_ = false;
        fresh.push_back(c);
    }
    pending_.clear();
    // New colliders take their first-seen serials in scene order, as a walk of the scene would.
    sortInSceneOrder(fresh);
    for (Collider* c : fresh) {
        auto s = std::make_unique<ShapeEntry>();
        s->collider = c->refAs<Collider>();
        if (c->serial_ == 0) c->serial_ = ++nextSerial_;
        s->serial = c->serial_;
        markDirty(*s);
        shapeOf_[c->ref().life().get()] = s.get();
        shapes_.push_back(std::move(s));
    }
}

void BodySync::remove(ShapeEntry& s) {
    if (s.fixture && s.body) s.body->body->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    if (s.body) std::erase(s.body->shapes, &s);
    s.body = nullptr;
    if (s.ownBody) box2d_.DestroyBody(s.ownBody->body);
    s.ownBody.reset();
    removedSerials_.push_back(s.serial);
    shapeOf_.erase(s.collider.life().get());
    s.collider.reset();
    s.switchedOff = false;
}

void BodySync::attach(ShapeEntry& s, BodyEntry* body) {
    if (s.body == body) return;
    if (s.fixture && s.body) s.body->body->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    if (s.body) std::erase(s.body->shapes, &s);
    s.body = body;
    body->shapes.push_back(&s);
    if (s.ownBody && s.ownBody.get() != body) {
        box2d_.DestroyBody(s.ownBody->body);
        s.ownBody.reset();
    }
    s.measured = false;
    markDirty(s);
}

BodyEntry& BodySync::bodyOf(ShapeEntry& s, Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody())
        if (auto it = bodyOfRigidbody_.find(rb->ref().life().get()); it != bodyOfRigidbody_.end()) return *it->second;
    if (!s.ownBody) {
        s.ownBody = makeBody(c.ref(), c.object(), b2_staticBody);
        place(*s.ownBody, c.object());
    }
    return *s.ownBody;
}

void BodySync::rebuildFixture(ShapeEntry& s, const std::array<b2Vec2, 4>* local) {
    if (s.fixture) s.fixture->GetBody()->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    if (!local) return;
    s.local = *local;
    b2PolygonShape poly;
    poly.Set(s.local.data(), 4);
    b2FixtureDef def;
    def.shape = &poly;
    def.isSensor = s.trigger;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.fixture = s.body->body->CreateFixture(&def);
}

// The cheap test for "nothing changed", the common case: the same objects, each still active,
// with the same local poses all the way up, the same outline and trigger flag, and the body
// where the fixture was built on it. The scene is read beside the stored record and nothing is
// copied. Poses are plain fields that scene code may write directly, so they are compared,
// never taken on trust from a flag.
bool BodySync::unchanged(const ShapeEntry& s, const Collider& c) const {
    if (!s.measured || s.resolve || !s.body || !reshaped_.empty() || s.trigger != c.isTrigger) return false;
    // Its own static body moves only when the long way round places it; a rigid body may have
    // been moved by the simulation or by place().
    if (s.body != s.ownBody.get() && !samePose(s.body->body->GetTransform(), s.bodyPose)) return false;
    const Object* o = &c.object();
    if (!o->activeSelf() || !(s.own == levelOf(*o))) return false;
    o = o->parent();
    for (std::size_t i = 1; i < s.chain.size(); ++i, o = o->parent())
        if (!o || !o->activeSelf() || !(s.chain[i] == levelOf(*o))) return false;
    if (o) return false;  // it was moved under a new parent
    auto outline = c.localCorners();
    return outline && *outline == s.outline;
}

void BodySync::syncShape(ShapeEntry& s) {
    Collider* c = s.collider.get();
    if (!c || c->destroyed() || !c->enabled()) {
        remove(s);
        return;
    }
    if (unchanged(s, *c)) return;
    // The transform chain, read without arithmetic; an inactive ancestor means it is off.
    scratch_.clear();
    for (const Object* o = &c->object(); o; o = o->parent()) {
        if (!o->activeSelf()) {
            remove(s);
            return;
        }
        scratch_.push_back(levelOf(*o));
    }
    bool sameChain = s.measured && scratch_ == s.chain;
    bool sameObjects = sameChain || (s.measured && scratch_.size() == s.chain.size() &&
                                     std::equal(scratch_.begin(), scratch_.end(), s.chain.begin(),
                                                [](const auto& a, const auto& b) { return a.id == b.id; }));
    if (!reshaped_.empty() && !s.resolve)
        for (const auto& level : scratch_)
            if (std::find(reshaped_.begin(), reshaped_.end(), level.id) != reshaped_.end()) s.resolve = true;
    if (!sameObjects || s.resolve || !s.body) {
        attach(s, &bodyOf(s, *c));
        s.resolve = false;
    }
    BodyEntry& body = *s.body;
    if (&body == s.ownBody.get() && !sameChain) place(body, c->object());

    auto outline = c->localCorners();
    const b2Transform& xf = body.body->GetTransform();
    if (sameChain && s.trigger == c->isTrigger && outline.has_value() == s.hasOutline && (!outline || *outline == s.outline) &&
        samePose(xf, s.bodyPose))
        return;

    std::array<b2Vec2, 4> local;
    auto corners = c->worldCorners();
    for (std::size_t i = 0; i < 4; ++i) local[i] = b2MulT(xf, b2Vec2(corners[i].x, corners[i].y));
    bool ok = buildable(local);
    bool unchanged = s.trigger == c->isTrigger && (ok ? s.fixture && same(s.local, local) : !s.fixture);
    if (!unchanged) {
        s.trigger = c->isTrigger;
        rebuildFixture(s, ok ? &local : nullptr);
        markDirty(s);
    }
    // A collider that cannot give its outline is measured afresh every time.
    s.measured = outline.has_value();
    s.hasOutline = outline.has_value();
    if (outline) s.outline = *outline;
    s.chain.swap(scratch_);
    s.own = s.chain.front();
    s.bodyPose = xf;
}

void BodySync::sync() {
    syncBodies();
    for (ShapeEntry* s : offList_)
        if (s->switchedOff) remove(*s);
    offList_.clear();
    addPending();
    bool holes = false;
    for (auto& s : shapes_) {
        if (s->collider) syncShape(*s);
        if (!s->collider) {
            gone_.push_back(std::move(s));
            holes = true;
        }
    }
    if (holes) std::erase(shapes_, nullptr);
    reshaped_.clear();
}

void BodySync::forgetChanges() {
    for (ShapeEntry* s : changed_) s->dirty = false;
    changed_.clear();
    removedSerials_.clear();
    gone_.clear();
}

// ---- the step ------------------------------------------------------------------------------

void BodySync::step(float seconds) {
    for (RigidEntry& r : rigid_)
        if (r.body && r.body->type == b2_dynamicBody) r.body->beforeStep = r.body->body->GetTransform();
    box2d_.Step(seconds, 8, 3);
}

void BodySync::writeBack() {
    // Parents before children: a child's world pose is written over its parent's new one.
    std::vector<std::pair<int, RigidEntry*>> order;
    bool nested = false;
    for (RigidEntry& r : rigid_) {
        Rigidbody* rb = r.rb.get();
        if (!rb || !r.body) continue;
        if (r.body->type != b2_dynamicBody || !r.body->placed) {
            rb->velocity_ = {};
            continue;
        }
        int depth = depthOf(rb->object());
        nested = nested || depth > 0;
        order.push_back({depth, &r});
    }
    if (nested) std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, r] : order) {
        Rigidbody& rb = *r->rb.get();
        BodyEntry& e = *r->body;
        Object& o = rb.object();
        b2Vec2 p = e.body->GetPosition();
        o.setPosition({p.x, p.y, o.position().z});
        o.setRotation(e.body->GetAngle() * 180.0f / kPi);
        Vec3 now = o.position();
        e.lastPosition = {now.x, now.y};
        e.lastAngle = degToRad(o.rotation());
        b2Vec2 v = e.body->GetLinearVelocity();
        rb.velocity_ = {v.x, v.y};
        if (!samePose(e.beforeStep, e.body->GetTransform())) markDirty(e);
    }
}

}  // namespace khana

#ifndef __EMSCRIPTEN__
// Box2D 2.4 times every step and island with b2Timer, which asks the system clock (gettimeofday)
// about ten times a step, for a profile the game never reads; the library has no switch for it.
// Debian's libbox2d calls its timer through its procedure table, so these definitions in the
// program take the place of the library's, as the dynamic linker binds a program's own symbols
// first: the step runs untimed and its profile reads 0. They live here, in a file every program
// with physics links, so the linker always takes them; the browser's static Box2D keeps its own.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif
