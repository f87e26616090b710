/*
 * Supplies the tracks that write a tween's values. Small access structs say how to read and write
 * one value of a target, and the class templates add the rule by which it moves; Rotate handles
 * its angles itself. begin has to run before apply, because it stores the start value or turn that
 * apply works from. Each apply computes its result from those stored numbers and not from the last
 * value written, so rounding does not build up over the updates. The factories at the end pair a
 * rule with an access and return the track as a Track.
 */
#include "platform/tween/tracks.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/curves.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana::tracks {

namespace {

// std::lerp lands exactly on b at u = 1, so every tween ends on its end value.
float mix(float a, float b, float u) { return std::lerp(a, b, u); }
// Each component goes through the scalar overload, so the exact landing holds for vectors too.
Vec2 mix(Vec2 a, Vec2 b, float u) { return {mix(a.x, b.x, u), mix(a.y, b.y, u)}; }
Vec3 mix(Vec3 a, Vec3 b, float u) { return {mix(a.x, b.x, u), mix(a.y, b.y, u), mix(a.z, b.z, u)}; }

// Each access names one value of a target: how to read it and how to write it.
struct Position {
    static constexpr const char* kName = "move";
    // Jump asks for this name, so it can be used only with the accesses that define it, Position
    // and LocalPosition.
    static constexpr const char* kJumpName = "jump";
    static Vec3 get(const TweenTarget& t) { return t.object.position(); }
    static void set(const TweenTarget& t, Vec3 v) { t.object.setPosition(v); }
};
struct PositionX {
    static constexpr const char* kName = "move X";
    static float get(const TweenTarget& t) { return t.object.position().x; }
    static void set(const TweenTarget& t, float v) {
        // Taken fresh on each write; a vector kept from begin would undo what another track has
        // done to y since.
        Vec3 p = t.object.position();
        p.x = v;
        t.object.setPosition(p);
    }
};
struct PositionY {
    static constexpr const char* kName = "move Y";
    static float get(const TweenTarget& t) { return t.object.position().y; }
    static void set(const TweenTarget& t, float v) {
        Vec3 p = t.object.position();
        p.y = v;
        t.object.setPosition(p);
    }
};
struct LocalPosition {
    static constexpr const char* kName = "local move";
    static constexpr const char* kJumpName = "local jump";
    static Vec3 get(const TweenTarget& t) { return t.object.localPosition; }
    static void set(const TweenTarget& t, Vec3 v) { t.object.setLocalPosition(v); }
};
struct LocalX {
    static constexpr const char* kName = "local move X";
    static float get(const TweenTarget& t) { return t.object.localPosition.x; }
    static void set(const TweenTarget& t, float v) {
        Vec3 p = t.object.localPosition;
        p.x = v;
        t.object.setLocalPosition(p);
    }
};
struct LocalY {
    static constexpr const char* kName = "local move Y";
    static float get(const TweenTarget& t) { return t.object.localPosition.y; }
    static void set(const TweenTarget& t, float v) {
        Vec3 p = t.object.localPosition;
        p.y = v;
        t.object.setLocalPosition(p);
    }
};
struct LocalScale {
    static constexpr const char* kName = "scale";
    static constexpr const char* kPunchName = "punch scale";
    static Vec3 get(const TweenTarget& t) { return t.object.localScale; }
    static void set(const TweenTarget& t, Vec3 v) { t.object.setLocalScale(v); }
};
// y is the angle about the vertical axis, z the angle about the view axis; x is unused.
struct LocalRotation {
    // There is no kName here, so this access fits Punch but does not compile with ToValue.
    static constexpr const char* kPunchName = "punch rotation";
    static Vec3 get(const TweenTarget& t) { return {0, t.object.localRotationY, t.object.localRotation}; }
    static void set(const TweenTarget& t, Vec3 v) {
        setVertical(t.object, v.y);
        t.object.setLocalRotation(v.z);
    }
    static void setVertical(Object& o, float degrees) {
        // An unchanged angle returns early and leaves hasChanged as it was. Otherwise the field is
        // written directly, so the flag has to be raised by hand.
        if (o.localRotationY == degrees) return;
        o.localRotationY = degrees;
        o.hasChanged = true;
    }
};
struct Alpha {
    static constexpr const char* kName = "fade";
    // static_cast checks nothing and the result is dereferenced at once, so a null component or
    // one of another type is undefined behaviour. Fill and Anchored rely on the same condition.
    static SpriteRenderer& of(const TweenTarget& t) { return *static_cast<SpriteRenderer*>(t.component); }
    static float get(const TweenTarget& t) { return of(t).alpha(); }
    static void set(const TweenTarget& t, float v) { of(t).setAlpha(v); }
};
struct Fill {
    static constexpr const char* kName = "fill";
    static UIImage& of(const TweenTarget& t) { return *static_cast<UIImage*>(t.component); }
    // The start is clamped as the factory clamps the end. A stored amount of 1.4 counts as 1, so a
    // fill to 0.5 stands at 0.75 when u is 0.5.
    static float get(const TweenTarget& t) { return std::clamp(of(t).fillAmount, 0.0f, 1.0f); }
    static void set(const TweenTarget& t, float v) { of(t).setFill(v); }
};
struct Anchored {
    static constexpr const char* kName = "anchored move";
    static RectTransform& of(const TweenTarget& t) { return *static_cast<RectTransform*>(t.component); }
    static Vec2 get(const TweenTarget& t) { return of(t).anchoredPosition; }
    static void set(const TweenTarget& t, Vec2 v) { of(t).anchoredPosition = v; }
};

// The return type of get decides what a track stores and calculates with: float for PositionX,
// Vec2 for Anchored, Vec3 for Position.
template <class Access>
using ValueOf = decltype(Access::get(std::declval<const TweenTarget&>()));

// From the start value to the end value; incremental loops shift both by the change.
template <class Access>
class ToValue final : public Track {
public:
    using V = ValueOf<Access>;
    explicit ToValue(V end) : end_(end) {}
    const char* kind() const override { return Access::kName; }
    void begin(const TweenTarget& t) override { start_ = Access::get(t); }
    void apply(const TweenTarget& t, float u, std::int64_t loop) override {
        if (loop == 0) {
            Access::set(t, mix(start_, end_, u));
            return;
        }
        // For a tween from 2 to 5, loop 2 has a change of 6 and so runs from 8 to 11.
        const V change = (end_ - start_) * static_cast<float>(loop);
        Access::set(t, mix(start_ + change, end_ + change, u));
    }

private:
    V start_{}, end_;
};

template <class Access>
class Punch final : public Track {
public:
    using V = ValueOf<Access>;
    Punch(V punch, int segments, float elasticity) : punch_(punch), segments_(segments), elasticity_(elasticity) {}
    const char* kind() const override { return Access::kPunchName; }
    void begin(const TweenTarget& t) override { start_ = Access::get(t); }
    // A punch ends where it began, so an incremental loop repeats the same punch.
    void apply(const TweenTarget& t, float u, std::int64_t) override {
        // The offset is added to the stored start, not to the present value. With a start of 1, a
        // punch of 0.2 and a factor of -0.5, the value written is 0.9.
        Access::set(t, start_ + punch_ * punchFactor(segments_, elasticity_, u));
    }
    bool shakes() const override { return true; }

private:
    V start_{}, punch_;
    int segments_;
    float elasticity_;
};

template <class Access>
class Jump final : public Track {
public:
    Jump(Vec3 to, float power, int jumps) : end_(to), power_(power), jumps_(jumps) {}
    const char* kind() const override { return Access::kJumpName; }
    void begin(const TweenTarget& t) override { start_ = Access::get(t); }
    void apply(const TweenTarget& t, float u, std::int64_t loop) override {
        // In loop 0 the change is zero. A jump from x 0 to 3 runs from 3 to 6 in loop 1, with the
        // same hop height and count.
        const Vec3 change = (end_ - start_) * static_cast<float>(loop);
        Access::set(t, jumpPoint(start_ + change, end_ + change, power_, jumps_, u));
    }
    // One low hop: half the height, and no bouncing along the way.
    void calm() override {
        // The members are changed in place, so a second call would halve the height again: 2
        // becomes 1, then 0.5. std::min leaves a count below 1 as it is.
        power_ *= 0.5f;
        jumps_ = std::min(jumps_, 1);
    }

private:
    Vec3 start_{}, end_;
    float power_;
    int jumps_;
};

// World rotation the short way round. The end angle is written as given; the start is
// taken as the angle one shortest turn before it, which looks the same as where it was.
class Rotate final : public Track {
public:
    // Without a vertical angle, the track leaves localRotationY untouched.
    Rotate(float degrees, std::optional<float> vertical) : end_(degrees), endVertical_(vertical) {}
    const char* kind() const override { return "rotate"; }
    void begin(const TweenTarget& t) override {
        // Only the turn is kept, not the start angle. From 350 to 10 degrees the turn is 20, so
        // apply begins at -10, the same direction as 350.
        turn_ = shortestTurn(t.object.rotation(), end_);
        if (endVertical_) turnVertical_ = shortestTurn(t.object.localRotationY, *endVertical_);
    }
    void apply(const TweenTarget& t, float u, std::int64_t loop) override {
        const float k = static_cast<float>(loop);
        t.object.setRotation(at(end_, turn_, u, k));
        if (endVertical_) LocalRotation::setVertical(t.object, at(*endVertical_, turnVertical_, u, k));
    }

private:
    // Counts back from the end, so at u = 1 the turn drops out and the end angle remains. With end
    // 10 and turn 20, u = 0.5 gives 0; loop 1 adds 20 and ends at 30.
    static float at(float end, float turn, float u, float loop) {
        const float v = end - turn * (1 - u);
        return loop == 0 ? v : v + turn * loop;
    }
    float end_;
    std::optional<float> endVertical_;
    float turn_ = 0, turnVertical_ = 0;
};

}  // namespace

std::unique_ptr<Track> move(Vec3 to) { return std::make_unique<ToValue<Position>>(to); }
std::unique_ptr<Track> moveX(float x) { return std::make_unique<ToValue<PositionX>>(x); }
std::unique_ptr<Track> moveY(float y) { return std::make_unique<ToValue<PositionY>>(y); }
std::unique_ptr<Track> localMove(Vec3 to) { return std::make_unique<ToValue<LocalPosition>>(to); }
std::unique_ptr<Track> localMoveX(float x) { return std::make_unique<ToValue<LocalX>>(x); }
std::unique_ptr<Track> localMoveY(float y) { return std::make_unique<ToValue<LocalY>>(y); }
std::unique_ptr<Track> scale(Vec3 to) { return std::make_unique<ToValue<LocalScale>>(to); }
std::unique_ptr<Track> rotate(float degrees) { return std::make_unique<Rotate>(degrees, std::nullopt); }
std::unique_ptr<Track> rotate(float degrees, float verticalDegrees) {
    return std::make_unique<Rotate>(degrees, verticalDegrees);
}
std::unique_ptr<Track> jump(Vec3 to, float power, int jumps, bool local) {
    // The flag picks the access, and with it the space in which both the start and `to` are
    // understood.
    if (local) return std::make_unique<Jump<LocalPosition>>(to, power, jumps);
    return std::make_unique<Jump<Position>>(to, power, jumps);
}
std::unique_ptr<Track> punchScale(Vec3 punch, int segments, float elasticity) {
    return std::make_unique<Punch<LocalScale>>(punch, segments, elasticity);
}
std::unique_ptr<Track> punchRotation(Vec3 punch, int segments, float elasticity) {
    // x is cleared because LocalRotation reads it as 0 and does not write it.
    return std::make_unique<Punch<LocalRotation>>(Vec3{0, punch.y, punch.z}, segments, elasticity);
}
std::unique_ptr<Track> fade(float alpha) { return std::make_unique<ToValue<Alpha>>(alpha); }
std::unique_ptr<Track> fill(float amount) { return std::make_unique<ToValue<Fill>>(std::clamp(amount, 0.0f, 1.0f)); }
std::unique_ptr<Track> anchoredMove(Vec2 to) { return std::make_unique<ToValue<Anchored>>(to); }

}  // namespace khana::tracks
