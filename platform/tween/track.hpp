#pragma once
#include <cstdint>

namespace khana {

class Object;
class Component;

// What a tween writes to, resolved afresh for every update.
struct TweenTarget {
    Object& object;
    Component* component;  // the sprite renderer, UI image or rect transform; else nullptr
};

// The value side of a tween: what it reads when it starts and how it writes a progress.
// Timing, eases and loops stay with the tween, so a track is a function of progress only.
class Track {
public:
    virtual ~Track() = default;
    virtual const char* kind() const = 0;
    // Reads the start value (once, when the tween starts after its delay).
    virtual void begin(const TweenTarget& target) = 0;
    // Writes the value at eased progress u (0 start, 1 end) of the given incremental loop
    // (0 unless the loops are incremental; loop k runs from start + k * change).
    virtual void apply(const TweenTarget& target, float u, std::int64_t loop) = 0;
    // A shake that ends where it began (a punch): left out altogether when the game moves less.
    virtual bool shakes() const { return false; }
    // Makes the way there gentler for a game that moves less (lower hops); the end stays.
    virtual void calm() {}
};

}  // namespace khana
