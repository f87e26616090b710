#include "platform/physics/body_sync.hpp"

#include <cmath>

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

b2BodyType typeOf(const Rigidbody& rb) { return rb.isKinematic ? b2_kinematicBody : b2_dynamicBody; }

template <class F>
void walkActive(const std::vector<Object*>& list, F& visit) {
    for (Object* o : list) {
        if (!o->activeSelf()) continue;
        visit(*o);
        walkActive(o->children(), visit);
    }
}

}  // namespace

BodySync::BodySync() { box2d_.SetAllowSleeping(false); }

BodySync::~BodySync() { clear(); }

void BodySync::clear() {
    for (auto& [key, b] : bodies_) box2d_.DestroyBody(b->body);
    bodies_.clear();
    shapes_.clear();
    bodyOrder_.clear();
    order_.clear();
}

void BodySync::place(BodyEntry& e, Object& object) {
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
}

BodyEntry& BodySync::bodyFor(Component& owner, Object& object, b2BodyType type) {
    auto& slot = bodies_[owner.ref().life().get()];
    if (!slot) {
        slot = std::make_unique<BodyEntry>();
        slot->owner = owner.ref();
        b2BodyDef def;
        def.type = type;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(slot.get());
        slot->body = box2d_.CreateBody(&def);
        slot->type = type;
    }
    BodyEntry& e = *slot;
    if (e.type != type) {
        e.body->SetType(type);
        e.type = type;
        e.placed = false;
    }
    if (!e.seen) bodyOrder_.push_back(&e);
    e.seen = true;
    place(e, object);
    return e;
}

void BodySync::rebuildFixture(ShapeEntry& s, BodyEntry& body, const std::array<b2Vec2, 4>* local) {
    if (s.fixture) s.fixture->GetBody()->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    s.body = &body;
    if (!local) return;
    s.local = *local;
    b2PolygonShape poly;
    poly.Set(s.local.data(), 4);
    b2FixtureDef def;
    def.shape = &poly;
    def.isSensor = s.trigger;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.fixture = body.body->CreateFixture(&def);
}

void BodySync::syncShape(Collider& c, std::size_t sceneIndex) {
    auto& slot = shapes_[c.ref().life().get()];
    if (!slot) {
        slot = std::make_unique<ShapeEntry>();
        slot->collider = c.refAs<Collider>();
        if (c.serial_ == 0) c.serial_ = ++nextSerial_;
    }
    ShapeEntry& s = *slot;
    s.seen = true;
    s.serial = c.serial_;
    s.sceneIndex = sceneIndex;

    Rigidbody* rb = c.attachedRigidbody();
    BodyEntry* body = nullptr;
    if (rb) {
        auto it = bodies_.find(rb->ref().life().get());
        if (it != bodies_.end() && it->second->seen) body = it->second.get();
    }
    if (!body) body = &bodyFor(c, c.object(), b2_staticBody);

    const b2Transform& xf = body->body->GetTransform();
    std::array<b2Vec2, 4> local;
    auto corners = c.worldCorners();
    for (std::size_t i = 0; i < 4; ++i) local[i] = b2MulT(xf, b2Vec2(corners[i].x, corners[i].y));
    bool ok = buildable(local);
    bool unchanged = s.body == body && s.trigger == c.isTrigger && (ok ? s.fixture && same(s.local, local) : !s.fixture);
    if (!unchanged) {
        s.trigger = c.isTrigger;
        rebuildFixture(s, *body, ok ? &local : nullptr);
    }
    order_.push_back(&s);
}

void BodySync::removeUnseen() {
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        ShapeEntry& s = *it->second;
        if (s.seen) {
            ++it;
            continue;
        }
        if (s.fixture) s.fixture->GetBody()->DestroyFixture(s.fixture);
        it = shapes_.erase(it);
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (it->second->seen) {
            ++it;
            continue;
        }
        box2d_.DestroyBody(it->second->body);
        it = bodies_.erase(it);
    }
}

void BodySync::sync(World& world) {
    for (auto& [k, b] : bodies_) b->seen = false;
    for (auto& [k, s] : shapes_) s->seen = false;
    bodyOrder_.clear();
    order_.clear();

    // Rigid bodies first (a collider's body may sit on an ancestor), colliders in scene order.
    std::vector<Collider*> live;
    auto visit = [&](Object& o) {
        for (auto& comp : o.components()) {
            if (comp->destroyed()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                BodyEntry& e = bodyFor(*rb, o, typeOf(*rb));
                e.body->SetGravityScale(rb->useGravity ? rb->gravityScale : 0);
                if (rb->velocitySet_ && e.type == b2_dynamicBody && usable(rb->velocity_.x) && usable(rb->velocity_.y))
                    e.body->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
                rb->velocitySet_ = false;
                if (e.type != b2_dynamicBody) e.body->SetLinearVelocity({0, 0});
            } else if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->enabled()) {
                live.push_back(c);
            }
        }
    };
    walkActive(world.roots(), visit);
    for (std::size_t i = 0; i < live.size(); ++i) syncShape(*live[i], i);
    removeUnseen();
}

void BodySync::step(float seconds) { box2d_.Step(seconds, 8, 3); }

void BodySync::writeBack() {
    for (BodyEntry* e : bodyOrder_) {
        auto* rb = dynamic_cast<Rigidbody*>(e->owner.get());
        if (!rb) continue;
        if (e->type != b2_dynamicBody || !e->placed) {
            rb->velocity_ = {};
            continue;
        }
        Object& o = rb->object();
        b2Vec2 p = e->body->GetPosition();
        o.setPosition({p.x, p.y, o.position().z});
        o.setRotation(e->body->GetAngle() * 180.0f / kPi);
        Vec3 now = o.position();
        e->lastPosition = {now.x, now.y};
        e->lastAngle = degToRad(o.rotation());
        b2Vec2 v = e->body->GetLinearVelocity();
        rb->velocity_ = {v.x, v.y};
    }
}

}  // namespace khana
