#pragma once
// Objects and their parts: taking an item, switching sprites, parts and objects on and off,
// copies, parents, pictures, and where a tool rests.
#include "toolkit/steps/word.hpp"

namespace khana {

// The item can no longer be dragged or enter again: animator removed (the pose freezes) unless
// kept, collider off, drag removed.
struct Take {
    static const WordInfo info;
    bool keepAnimator = false;
    static Take read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

struct Hide {
    static const WordInfo info;
    static Hide read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

struct Show {
    static const WordInfo info;
    static Show read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// Each object of the target's list `items` hops to the same entry of its list `places`,
// waiting `every` before each.
struct BringOn {
    static const WordInfo info;
    std::string items = "Items";
    std::string places = "PSTS";
    float power = 1;
    float every = 0.5f;
    static constexpr float kTime = 0.5f;
    static BringOn read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    Routine run(StepRun& r) const;
    void needs(const Object* self, const StepTarget& t, const std::string& who, std::vector<ListNeed>& out) const;
};

// Sets the target's picture: a sprite by name, or one of a sprite field (of the owner unless
// `of` names another object), picked by number or by the owner's counter.
struct SpriteStep {
    static const WordInfo info;
    SpriteName sprite;
    std::string field;
    Ref<Object> of;
    std::size_t index = 0;
    std::string counter;
    static SpriteStep read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
    void needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const;
    void remap(const CloneMap& map);
};

// The target's collider and animator on: the next container is live.
struct Release {
    static const WordInfo info;
    static Release read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// One part of the target on or off, by class.
struct Enable {
    static const WordInfo info;
    std::string part;
    static Enable read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};
struct Disable {
    static const WordInfo info;
    std::string part;
    static Disable read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

struct Activate {
    static const WordInfo info;
    static Activate read(StepReading&) { return {}; }
    void run(StepRun& r) const;
};
struct Deactivate {
    static const WordInfo info;
    static Deactivate read(StepReading&) { return {}; }
    void run(StepRun& r) const;
};

// The target, after `after` seconds, or only one part of it at the end of the frame.
struct Destroy {
    static const WordInfo info;
    float after = 0;
    std::string part;
    static Destroy read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// A copy of the target beside it (or of one of the owner's list `oneOf`, chosen uniformly),
// shown even when the original waits hidden, moved and turned by up to `jitter` at random.
struct Clone {
    static const WordInfo info;
    std::string oneOf;
    Vec3 jitter{};  // x, y, degrees
    static Clone read(StepReading& r);
    bool actsOnTarget() const { return oneOf.empty(); }
    void run(StepRun& r) const;
    void needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const;
};

// The target becomes a child of `of`, keeping its place.
struct Parent {
    static const WordInfo info;
    Ref<Object> of;
    static Parent read(StepReading& r);
    void run(StepRun& r) const;
    void remap(const CloneMap& map);
};

// The target gets a new part of that class; one it already has stays as it is.
struct Attach {
    static const WordInfo info;
    std::string part;
    static Attach read(StepReading& r);
    void run(StepRun& r) const;
};

struct PauseTweens {
    static const WordInfo info;
    static PauseTweens read(StepReading&) { return {}; }
    void run(StepRun& r) const;
};

// Notes the target's resting place under `as`, once no tween moves it, so a tool pressed again
// while it still jumps home rests where it lands, not in mid-air.
struct Rest {
    static const WordInfo info;
    std::string as;
    static Rest read(StepReading& r);
    Routine run(StepRun& r) const;
};

}  // namespace khana
