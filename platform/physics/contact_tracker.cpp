#include "platform/physics/contact_tracker.hpp"

#include "platform/physics/body_sync.hpp"
#include "platform/physics/collider.hpp"

namespace khana {

namespace {

class Candidates : public b2QueryCallback {
public:
    explicit Candidates(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// Trigger pairs and solid pairs with a dynamic side make contacts; a contact always needs a
// moving body (kinematic counts) on one side, and the colliders of one body never touch.
bool canTouch(const ShapeEntry& s, const ShapeEntry& t) {
    if (s.body == t.body) return false;
    if (!s.moving() && !t.moving()) return false;
    if (s.trigger || t.trigger) return true;
    return s.dynamic() || t.dynamic();
}

}  // namespace

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::find(BodySync& bodies) const {
    std::map<Key, Pair> now;
    std::vector<b2Fixture*> candidates;
    Candidates query(candidates);
    for (ShapeEntry* s : bodies.shapes()) {
        // Static shapes are found from the moving side.
        if (!s->fixture || !s->moving()) continue;
        const b2Shape& shape = *s->fixture->GetShape();
        const b2Transform& xf = s->fixture->GetBody()->GetTransform();
        b2AABB box;
        shape.ComputeAABB(&box, xf, 0);
        candidates.clear();
        bodies.box2d().QueryAABB(&query, box);
        for (b2Fixture* f : candidates) {
            ShapeEntry* t = BodySync::entryOf(f);
            if (!t || t == s || !canTouch(*s, *t)) continue;
            Key key = s->serial < t->serial ? Key{s->serial, t->serial} : Key{t->serial, s->serial};
            if (now.contains(key)) continue;
            if (!b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
            const ShapeEntry& first = s->serial < t->serial ? *s : *t;
            const ShapeEntry& second = s->serial < t->serial ? *t : *s;
            now.emplace(key, Pair{first.collider, second.collider, s->trigger || t->trigger});
        }
    }
    return now;
}

std::vector<ContactEvent> ContactTracker::update(BodySync& bodies) {
    std::map<Key, Pair> now = find(bodies);
    std::vector<ContactEvent> events;
    auto ended = [&](const Pair& p) {
        // A destroyed collider can be named to nobody: its contacts end without a word.
        if (p.trigger && p.a && p.b) events.push_back({ContactKind::TriggerExit, p.a, p.b});
    };
    auto began = [&](const Pair& p, bool before) {
        if (p.trigger)
            events.push_back({before ? ContactKind::TriggerStay : ContactKind::TriggerEnter, p.a, p.b});
        else if (!before)
            events.push_back({ContactKind::CollisionEnter, p.a, p.b});
    };
    // One sweep over both maps in key order, so the callbacks come in a stable order.
    auto old = pairs_.begin();
    auto cur = now.begin();
    while (old != pairs_.end() || cur != now.end()) {
        if (cur == now.end() || (old != pairs_.end() && old->first < cur->first)) {
            ended(old->second);
            ++old;
        } else if (old == pairs_.end() || cur->first < old->first) {
            began(cur->second, false);
            ++cur;
        } else {
            if (old->second.trigger == cur->second.trigger) {
                began(cur->second, true);
            } else {
                ended(old->second);
                began(cur->second, false);
            }
            ++old;
            ++cur;
        }
    }
    pairs_ = std::move(now);
    return events;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    for (auto& [key, p] : pairs_)
        if ((p.a.get() == &a && p.b.get() == &b) || (p.a.get() == &b && p.b.get() == &a)) return true;
    return false;
}

}  // namespace khana
