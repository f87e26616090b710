#pragma once
// Tweens: a step starts one on its target, shaped by `time`, `delay`, `ease`, `loops` and
// `loopType`; with `await` the row waits for its end.
#include "platform/tween/tween.hpp"
#include "toolkit/steps/word.hpp"

namespace khana {

// Where a hop or move ends: a point, an element of a list of places of the owner (by number or
// by the owner's counter), or the resting place a `rest` step noted.
struct PointSource {
    Vec3 point{};
    std::string field;    // the owner's list of places
    std::size_t index = 0;
    std::string counter;  // the index is this counter of the owner
    std::string place;    // a place a `rest` step notes

    static PointSource read(StepReading& r, const char* key);
    Vec3 at(const StepRun& r) const;
    void needs(const Object* self, const std::string& who, std::vector<ListNeed>& out) const;
};

struct Hop {
    static const WordInfo info;
    TweenShape shape;
    PointSource to;
    float power = 1;
    int jumps = 1;
    bool local = false;  // in the parent's frame
    static Hop read(StepReading& r);
    Tween start(Object& o, const StepRun& r) const;
    void needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const {
        to.needs(self, who, out);
    }
};

struct Move {
    static const WordInfo info;
    TweenShape shape;
    PointSource to;
    static Move read(StepReading& r);
    Tween start(Object& o, const StepRun& r) const;
    void needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const {
        to.needs(self, who, out);
    }
};

// The tweens to one number or one point, each its own word.
struct ToNumber {
    TweenShape shape;
    float to = 0;
};
struct ToPoint {
    TweenShape shape;
    Vec3 to{};
};

struct MoveX : ToNumber {
    static const WordInfo info;
    static MoveX read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct MoveY : ToNumber {
    static const WordInfo info;
    static MoveY read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct LocalMove : ToPoint {
    static const WordInfo info;
    static LocalMove read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct LocalMoveX : ToNumber {
    static const WordInfo info;
    static LocalMoveX read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct LocalMoveY : ToNumber {
    static const WordInfo info;
    static LocalMoveY read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};

// Rotates, the short way round; `turnY` also turns it about the vertical axis, which only
// squeezes the drawn width (a spoon turned to tip its contents out).
struct Rotate : ToNumber {
    static const WordInfo info;
    std::optional<float> turnY;
    static Rotate read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// Rotate with the pouring defaults.
struct Tilt : ToNumber {
    static const WordInfo info;
    static Tilt read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct Scale : ToPoint {
    static const WordInfo info;
    static Scale read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// A layer scales up, with the pouring defaults.
struct Grow : ToPoint {
    static const WordInfo info;
    static Grow read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// A mask's local y moves (the contents drain), with the pouring defaults.
struct Lower : ToNumber {
    static const WordInfo info;
    static Lower read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// The same along local x.
struct Slide : ToNumber {
    static const WordInfo info;
    static Slide read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// A shake that ends where it began.
struct Punch : ToPoint {
    int vibrato = 10;
    float elasticity = 1;
};
struct PunchScale : Punch {
    static const WordInfo info;
    static PunchScale read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct PunchRotation : Punch {
    static const WordInfo info;
    static PunchRotation read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
struct Fade : ToNumber {
    static const WordInfo info;
    static Fade read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    Tween start(Object& o, const StepRun&) const;
};
// Off stage along x.
struct Leave : ToNumber {
    static const WordInfo info;
    static Leave read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// An arrow onto the stage along x.
struct SlideIn : ToNumber {
    static const WordInfo info;
    static SlideIn read(StepReading& r);
    Tween start(Object& o, const StepRun&) const;
};
// The fill amount of a UI image.
struct FillImage : ToNumber {
    static const WordInfo info;
    static FillImage read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    Tween start(Object& o, const StepRun&) const;
};

}  // namespace khana
