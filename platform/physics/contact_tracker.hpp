#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"

class b2Fixture;

namespace khana {

class Collider;
class BodySync;

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// A contact callback due after a physics step: to every component of a's object about b,
// then to every component of b's object about a.
struct ContactEvent {
    ContactKind kind;
    Ref<Collider> a, b;
};

// Our own contact bookkeeping. Box2D makes no contact between two non-dynamic bodies and
// does not wake a body whose transform was set, so every step the pairs that overlap now are
// found with Box2D's shape tests and compared with the pairs of the step before. Only the
// colliders that moved, changed or left since the last step are asked about: a pair of two
// colliders that did neither still stands as it stood.
class ContactTracker {
public:
    // The callbacks due for this step, in a stable order (by the colliders' first-seen order).
    // A pair whose collider was disabled or deactivated ends with an exit; one whose collider
    // was destroyed ends silently. Reads and then forgets the bodies' changes.
    std::vector<ContactEvent> update(BodySync& bodies);
    // Forgets every contact without callbacks (the scene is being replaced).
    void clear() { pairs_.clear(); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::map<Key, Pair> find(BodySync& bodies);
    std::map<Key, Pair> pairs_;
    std::vector<std::uint64_t> touched_;
    std::vector<b2Fixture*> sensitive_;
};

}  // namespace khana
