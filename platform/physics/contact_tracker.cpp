#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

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

// The pairs the changed colliders are in now. Static shapes that did not move are found from
// the moving side, and a moved static shape finds the moving ones around it. Each asks Box2D's
// tree for the shapes whose boxes reach its own; a solid that is not dynamic can touch only
// triggers and dynamic shapes, and while there are few of those it looks at their boxes
// itself.
std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::find(BodySync& bodies) {
    constexpr std::size_t kFew = 32;
    std::map<Key, Pair> now;
    std::vector<b2Fixture*> candidates;
    Candidates query(candidates);
    bool scanned = false;
    auto sensitive = [&]() -> const std::vector<b2Fixture*>& {
        if (!scanned) {
            sensitive_.clear();
            for (const auto& t : bodies.shapes())
                if (t->fixture && (t->trigger || t->dynamic())) sensitive_.push_back(t->fixture);
            scanned = true;
        }
        return sensitive_;
    };
    for (ShapeEntry* s : bodies.changed()) {
        if (!s->fixture || !s->collider) continue;
        const b2Shape& shape = *s->fixture->GetShape();
        const b2Transform& xf = s->fixture->GetBody()->GetTransform();
        b2AABB box;
        shape.ComputeAABB(&box, xf, 0);
        candidates.clear();
        if (!s->trigger && !s->dynamic() && sensitive().size() <= kFew) {
            for (b2Fixture* f : sensitive())
                if (b2TestOverlap(f->GetAABB(0), box)) candidates.push_back(f);
        } else {
            bodies.box2d().QueryAABB(&query, box);
        }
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
    // Which of the old pairs are to be looked at again (none to look up without old pairs).
    touched_.clear();
    if (!pairs_.empty()) {
        for (ShapeEntry* s : bodies.changed()) touched_.push_back(s->serial);
        touched_.insert(touched_.end(), bodies.removed().begin(), bodies.removed().end());
        std::sort(touched_.begin(), touched_.end());
    }
    auto involved = [&](const Key& k) {
        return std::binary_search(touched_.begin(), touched_.end(), k.first) ||
               std::binary_search(touched_.begin(), touched_.end(), k.second);
    };
    std::map<Key, Pair> found = find(bodies);
    bodies.forgetChanges();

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
    // One sweep over the old pairs and the ones just found, in key order, so the callbacks come
    // in a stable order. An old pair of colliders that did not change still stands.
    auto old = pairs_.begin();
    auto cur = found.begin();
    while (old != pairs_.end() || cur != found.end()) {
        if (cur == found.end() || (old != pairs_.end() && old->first < cur->first)) {
            if (involved(old->first)) {
                ended(old->second);
                old = pairs_.erase(old);
            } else {
                began(old->second, true);
                ++old;
            }
        } else if (old == pairs_.end() || cur->first < old->first) {
            began(cur->second, false);
            pairs_.insert(old, *cur);
            ++cur;
        } else {
            if (old->second.trigger == cur->second.trigger) {
                began(cur->second, true);
            } else {
                ended(old->second);
                began(cur->second, false);
            }
            old->second = cur->second;
            ++old;
            ++cur;
        }
    }
    return events;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    for (auto& [key, p] : pairs_)
        if ((p.a.get() == &a && p.b.get() == &b) || (p.a.get() == &b && p.b.get() == &a)) return true;
    return false;
}

}  // namespace khana
